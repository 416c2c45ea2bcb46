import importlib.util
import sys
from pathlib import Path

import pytest

SOLVER_TESTS = Path(__file__).parents[2] / "GetdpRunnerService" / "tests"
sys.path.insert(0, str(SOLVER_TESTS))
_specification = importlib.util.spec_from_file_location("solver_tests", SOLVER_TESTS / "conftest.py")
solver_tests = importlib.util.module_from_spec(_specification)
_specification.loader.exec_module(solver_tests)

SERVICES = ["Model", "GeometryModelerService", "VolumeMesherService", "GetdpRunnerService", "VisualDataService"]


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    """Sessions that solve with GetDP and draw with the visual data service; the probe reads the scenes back."""
    folder = tmp_path_factory.mktemp("installation")
    with solver_tests.start_back_end(folder, probes=["SceneProbe", "ResultProbe"]) as running:
        running.set_services("Development", [*SERVICES, "SceneProbe", "ResultProbe"])
        yield running


@pytest.fixture
def session(back_end):
    with solver_tests.open_project(back_end) as opened:
        yield opened
