import itertools

import pytest
from bravine_testing.back_end import development_back_end

_numbers = itertools.count()


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    """Its "Development" sessions have the model service, this solver, and the visual data service with the probe that
    reads its scenes back."""
    folder = tmp_path_factory.mktemp("installation")
    with development_back_end(folder, ["Model", "PyritRunnerService", "VisualDataService"], ["SceneProbe"]) as running:
        yield running


@pytest.fixture
def session(back_end):
    name = f"pyrit{next(_numbers)}"
    account = back_end.client().register(name, f"the-password-of-{name}")
    account.create_project(name, "Development")
    with account.open_project(name) as opened:
        yield opened
