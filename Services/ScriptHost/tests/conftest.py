import pytest

from runner import Runner


@pytest.fixture
def runner(tmp_path):
    started = Runner(tmp_path)
    yield started
    started.close()
