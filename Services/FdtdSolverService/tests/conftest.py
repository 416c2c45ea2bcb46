import pytest
from bravine_testing.back_end import development_back_end


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    """Its "Development" sessions have the modeller, the Cartesian mesher, this solver, the visual data service, and
    the probes of the model and of scenes."""
    folder = tmp_path_factory.mktemp("installation")
    services = ["Model", "GeometryModelerService", "OrthoGridService", "FdtdSolverService", "VisualDataService"]
    with development_back_end(folder, services, ["ProbeService", "SceneProbe"]) as running:
        yield running


@pytest.fixture
def session(back_end):
    account = back_end.new_account("fdtd")
    with account.open_project(account.name) as opened:
        yield opened
