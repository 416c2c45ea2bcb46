import pytest
from bravine_testing.back_end import development_back_end


@pytest.fixture(scope="module")
def wavefront(tmp_path_factory):
    """The file whose first word the solver reads at each run: the most steps that may go through the grid in one
    pass (without it, the solver's own choice); after the run the solver adds the passes it made."""
    return tmp_path_factory.mktemp("wavefront") / "steps-per-pass"


@pytest.fixture(scope="module")
def back_end(tmp_path_factory, wavefront):
    """Its "Development" sessions have the model service, the modeller, the Cartesian mesher, the solver and probes of
    stored curves and meshes."""
    folder = tmp_path_factory.mktemp("installation")
    services = ["Model", "GeometryModelerService", "OrthoGridService", "TimeDomainService"]
    with development_back_end(folder, services, ["CurveProbe", "CartesianProbe"],
                              variables={"BRAVINE_TIME_DOMAIN_TEST_WAVEFRONT_FILE": str(wavefront)}) as running:
        yield running


@pytest.fixture
def session(back_end):
    account = back_end.new_account("fields")
    with account.open_project(account.name) as opened:
        yield opened
