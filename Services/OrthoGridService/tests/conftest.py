import pytest
from bravine_testing.back_end import development_back_end


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    """Its "Development" sessions have the model service, the modeller, the mesher and a probe of stored meshes."""
    folder = tmp_path_factory.mktemp("installation")
    with development_back_end(folder, ["Model", "GeometryModelerService", "OrthoGridService"], ["CartesianProbe"]) as running:
        yield running


@pytest.fixture
def session(back_end):
    account = back_end.new_account("mesher")
    with account.open_project(account.name) as opened:
        yield opened
