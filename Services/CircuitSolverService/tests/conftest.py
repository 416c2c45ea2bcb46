import pytest
from bravine_testing.back_end import development_back_end


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "CircuitSolverService"]) as running:
        yield running


@pytest.fixture
def account(back_end):
    return back_end.new_account("engineer")


@pytest.fixture
def session(account):
    with account.open_project(account.name) as opened:
        yield opened
