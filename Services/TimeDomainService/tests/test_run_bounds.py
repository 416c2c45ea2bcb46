"""A run's time stepping under the bounds of a run, in a back end whose runs may use two seconds of processor time."""

import pytest
from bravine_testing.back_end import development_back_end

from test_cavity import SOLVER, curve, mesh_cavity, run, set_up_solver


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    folder = tmp_path_factory.mktemp("installation")
    services = ["Model", "GeometryModelerService", "OrthoGridService", "TimeDomainService"]
    # Twenty million steps with a monitor of every step fit in this memory, and take minutes of processor time.
    variables = {"BRAVINE_RUN_CPU_SECONDS": "2", "BRAVINE_RUN_MEMORY_MIB": "16384"}
    with development_back_end(folder, services, ["CurveProbe", "CartesianProbe"], variables=variables) as running:
        yield running


def test_a_run_beyond_its_processor_time_ends_naming_the_bound_and_the_service_solves_the_next(session):
    mesh_cavity(session, "mm")
    set_up_solver(session, 20_000_000, (7, 13))
    output = run(session)
    assert (f"ERROR: {SOLVER}: The time stepping needed more processor time than a run may use, 2 s "
            "(BRAVINE_RUN_CPU_SECONDS); the run was stopped, and no results were stored.") in output, output
    assert "run finished" not in output, output
    assert f"{SOLVER}/Monitors/Monitor0/Plot" not in session.ui.tree.names(SOLVER)
    session.edit(SOLVER, {"Timesteps": 1500})
    output = run(session)
    assert "run finished" in output and "ERROR" not in output, output
    _, times, values = curve(session)
    assert len(values) == 1500
