import pytest
from bravine_testing.back_end import development_back_end


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    """Its "Development" sessions have the model service, the modeller, the Cartesian mesher, the solver and probes of
    stored curves and meshes."""
    folder = tmp_path_factory.mktemp("installation")
    services = ["Model", "GeometryModelerService", "OrthoGridService", "TimeDomainService"]
    with development_back_end(folder, services, ["CurveProbe", "CartesianProbe"]) as running:
        yield running


@pytest.fixture
def session(back_end):
    account = back_end.new_account("fields")
    with account.open_project(account.name) as opened:
        yield opened
