import pytest
from bravine_testing.model import back_end_with_probe, new_account


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with back_end_with_probe(tmp_path_factory.mktemp("installation")) as running:
        yield running


@pytest.fixture
def account(back_end):
    return new_account(back_end)


@pytest.fixture
def session(account):
    with account.open_project(account.name) as opened:
        yield opened
