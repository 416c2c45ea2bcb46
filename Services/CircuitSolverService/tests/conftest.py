import itertools

import pytest
from bravine_testing.back_end import development_back_end

_numbers = itertools.count()


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "CircuitSolverService"]) as running:
        yield running


@pytest.fixture
def account(back_end):
    name = f"engineer{next(_numbers)}"
    account = back_end.client().register(name, f"the-password-of-{name}")
    account.create_project(name, "Development")
    return account


@pytest.fixture
def session(account):
    with account.open_project(account.name) as opened:
        yield opened
