import pytest
from bravine_testing.back_end import development_back_end


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    """Its "Development" sessions have the model service, the modeller and a probe that measures shapes."""
    folder = tmp_path_factory.mktemp("installation")
    with development_back_end(folder, ["Model", "GeometryModelerService"], ["GeometryProbe"]) as running:
        yield running


@pytest.fixture
def account(back_end):
    return back_end.new_account("designer")


@pytest.fixture
def session(account):
    with account.open_project(account.name) as opened:
        yield opened
