"""Runs that end early or one after another end with what the user must know, and leave the client unlocked."""

import os
import signal
from pathlib import Path

from circuits import PAGE, Drawing, add_solver, divider, edit, pulse, run, stored_texts
from headless.ui.tool_bar import name_of


def executors_of(back_end):
    """The SPICE executors that the back end's circuit solvers have started."""
    return back_end.children_of("CircuitSolverService", "SpiceExecutor")


def test_a_killed_executor_gives_an_error_and_unlocks_the_client(back_end, account, session):
    circuit = Drawing(session)
    source, _, _ = divider(circuit)
    edit(session, source, pulse("0", "1", width="1u", period="2u"))
    # Long enough to be killed while it runs: half a million pulses, and the most steps that a run may ask for.
    solver = add_solver(session, circuit.name, ".TRAN", {"Duration": "1", "TimeSteps": "1u"})
    session.select(solver)
    session.settle()
    # A press waits until the window is unlocked, that is until the run has ended: this one returns at once.
    button = f"{PAGE}/Simulate/Run Simulation"
    session.execute(session.ui.tool_bar[button].owner, "Button.Pressed", {"Name": name_of(button)})
    session.wait_until(lambda: executors_of(back_end), what="the executor to start")
    session.wait_for_output("Circuit: *test")
    for pid in executors_of(back_end):
        # It runs in a sandbox, which none of the services' variables or files reach.
        variables = Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
        assert not [v for v in variables if b"BRAVINE" in v or b"CERT" in v], variables
        assert not Path(f"/proc/{pid}/root{back_end.installation.certificates}").exists()
        os.kill(pid, signal.SIGKILL)
    session.wait_until(lambda: f"{solver}/Output" in session.ui.tree, what="the run to end")
    session.wait_until_unlocked()
    session.wait_for_output("ERROR: The simulation ended without results. It was ended by signal 9.")
    assert session.ui.output.rstrip().endswith("ERROR: The simulation ended without results. It was ended by signal 9.")
    assert "simulation completed" not in session.ui.output
    assert "Simulation Completed!" not in session.ui.output


def test_two_selected_solvers_run_one_after_the_other(back_end, account, session):
    circuit = Drawing(session)
    divider(circuit)
    solvers = [add_solver(session, circuit.name, ".dc", {"Element": f"{circuit.name}/V1", "From": "0", "To": "1",
                                                           "Step": str(step)}) for step in ("0.5", "0.25")]
    run(session, *solvers)
    session.wait_for_output("No next solver, simulation completed")
    assert session.ui.output.count("Finished Time of SpiceExecutor") == 2
    assert session.ui.output.rstrip().endswith("No next solver, simulation completed")
    assert session.ui.output.count("No next solver, simulation completed") == 1
    for solver in solvers:
        assert f"{solver}/Results/DC-Voltage" in session.ui.tree
    assert "[Error]" not in session.ui.output


def test_a_refused_solver_leaves_the_others_to_run_and_the_end_counts_the_failure(back_end, account, session):
    circuit = Drawing(session)
    divider(circuit)
    solvers = [add_solver(session, circuit.name, ".dc", {"Element": f"{circuit.name}/V1", "From": "0", "To": "1",
                                                           "Step": step}) for step in ("0", "0.25")]
    run(session, *solvers)
    end = "ERROR: 1 of the 2 simulations failed; their errors are above."
    session.wait_for_output(end)
    assert session.ui.output.rstrip().endswith(end), session.ui.output
    assert "simulation completed" not in session.ui.output
    assert not [name for name in session.ui.tree.names(solvers[0]) if "/Results/" in name]
    assert f"{solvers[1]}/Results/DC-Voltage" in session.ui.tree


def test_a_solver_without_a_circuit_stores_its_error_under_its_own_name(back_end, account, session):
    session.press(f"{PAGE}/Edit/Add Solver")
    session.settle()
    session.select("Solvers/CircuitSimulator1")
    session.settle()
    session.press(f"{PAGE}/Simulate/Run Simulation")
    session.wait_until(lambda: "Solvers/CircuitSimulator1/Output" in session.ui.tree, what="the run to end")
    session.wait_until_unlocked()
    assert "ERROR: No Circuit found or selected!" in session.ui.output
    assert any("No Circuit found or selected!" in text for text in stored_texts(back_end, account))


def test_a_transient_that_ngspice_gives_up_ends_with_an_error_and_stores_no_curves(back_end, account, session):
    # A current that grows as exp(V(X) * 1e4) into 1 pF: ngspice finds no operating point and gives up at the first
    # time step. Its notes and warnings on the way are no errors.
    circuit = Drawing(session)
    source = circuit.add("VoltageSource", {"DC-Voltage": "1"})
    behavioral = circuit.add("BehavioralSource", {"Source Type": "I", "Expression": "exp(V(X)*1e4)"})
    capacitor = circuit.add("Capacitor", {"Capacity": "1p"})
    ground = circuit.add("GND")
    label = circuit.add("Label", {"Label Name": "X"})
    circuit.chain((source, "positivePole"), (behavioral, "positivePole"))
    circuit.chain((behavioral, "negativePole"), (capacitor, "positivePole"))
    circuit.chain((capacitor, "positivePole"), (label, "flagPole"))
    circuit.chain((capacitor, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    solver = add_solver(session, circuit.name, ".TRAN", {"Duration": "5u", "TimeSteps": "1n"})
    run(session, solver)
    last = session.ui.output.rstrip().splitlines()[-1]
    assert last.startswith("ERROR: ") and "timestep too small" in last.lower(), session.ui.output
    assert "Simulation Completed!" not in session.ui.output
    assert not [line for line in session.ui.output.splitlines() if line.startswith("[Error]") and "Note:" in line]
    assert f"{solver}/Results" not in session.ui.tree
    assert any("ERROR: " in text for text in stored_texts(back_end, account))
