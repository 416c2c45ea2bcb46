"""A netlist that ngspice must not be given, or cannot read, fails its run with an error that the user sees and that
is stored, and runs nothing on the server."""

import time

import pytest
from circuits import Drawing, add_solver, divider, run, stored_texts, terminal


@pytest.mark.parametrize("value, reason", [
    ("V = 1 `touch {marker}`", "holds a backquote, which a circuit must not contain"),
    ("V = 1 ; shell touch {marker}", "holds a semicolon, which a circuit must not contain"),
    ("V = 1\n.control\nshell touch {marker}\n.endc", "holds a line break, which a circuit must not contain"),
])
def test_an_expression_that_would_run_a_command_runs_nothing(back_end, account, session, tmp_path, value, reason):
    # An expression reaches ngspice as it was typed, and so is checked as a netlist line.
    marker = tmp_path / "touched"
    circuit = Drawing(session)
    source, _, bottom = divider(circuit)
    behavioral = circuit.add("BehavioralSource", {"Expression": value.format(marker=marker)})
    circuit.wire(behavioral, "positivePole", bottom, "positivePole")
    circuit.wire(behavioral, "negativePole", source, "negativePole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": f"{circuit.name}/V1", "From": "0", "To": "1",
                                                         "Step": "1"})
    run(session, solver)
    assert "ERROR: The netlist line" in session.ui.output and reason in session.ui.output
    assert "Starting Initialization Time" not in session.ui.output
    assert any(reason in text for text in stored_texts(back_end, account))
    time.sleep(1)
    assert not marker.exists()
    assert f"{solver}/Results" not in session.ui.tree


@pytest.mark.parametrize("value", ["1k `touch {marker}`", "1k ; shell touch {marker}",
                                   "1k\n.control\nshell touch {marker}\n.endc"])
def test_a_value_that_would_run_a_command_is_no_value_and_runs_nothing(back_end, account, session, tmp_path, value):
    marker = tmp_path / "touched"
    circuit = Drawing(session)
    _, top, _ = divider(circuit)
    session.edit(top, {"Resistance": value.format(marker=marker)})
    solver = add_solver(session, circuit.name, ".dc", {"Element": f"{circuit.name}/V1", "From": "0", "To": "1",
                                                         "Step": "1"})
    run(session, solver)
    # The refusal is the run's first line, with nothing before it in other words.
    assert session.ui.output.startswith('ERROR: "Resistance" of R1 is "1k'), session.ui.output
    assert "which is not a value in Ohm" in session.ui.output
    assert "Starting Initialization Time" not in session.ui.output
    time.sleep(1)
    assert not marker.exists()
    assert f"{solver}/Results" not in session.ui.tree


@pytest.mark.parametrize("value, message", [
    ("V = 1,5*V(n1)", '"Expression" of B1 is "V = 1,5*V(n1)", which uses a decimal comma; write V = 1.5*V(n1)'),
    ("V = {2,5}", '"Expression" of B1 is "V = {2,5}", which uses a decimal comma; write V = {2.5} instead'),
    # ngspice would make a net of its own of it, which floats, and give up at a time step too small.
    ("V = 2*V(OUTT)", '"Expression" of B1 is "V = 2*V(OUTT)", which names the net "OUTT", which the circuit does not '
                      'have.'),
])
def test_an_expression_that_ngspice_would_read_otherwise_is_refused_before_it_runs(back_end, account, session,
                                                                                   value, message):
    circuit = Drawing(session)
    source, _, bottom = divider(circuit)
    behavioral = circuit.add("BehavioralSource", {"Expression": value})
    circuit.wire(behavioral, "positivePole", bottom, "positivePole")
    circuit.wire(behavioral, "negativePole", source, "negativePole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": f"{circuit.name}/V1", "From": "0", "To": "1",
                                                         "Step": "1"})
    run(session, solver)
    assert f"ERROR: {message}" in session.ui.output
    assert "Starting Initialization Time" not in session.ui.output
    assert f"{solver}/Results" not in session.ui.tree
    assert any(message in text for text in stored_texts(back_end, account))


def test_a_broken_netlist_gives_an_error_and_stores_it(back_end, account, session):
    circuit = Drawing(session)
    source, top, bottom = divider(circuit)
    # An expression is ngspice's to read.
    behavioral = circuit.add("BehavioralSource", {"Expression": "V = 1 +"})
    circuit.wire(behavioral, "positivePole", bottom, "positivePole")
    circuit.wire(behavioral, "negativePole", source, "negativePole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": f"{circuit.name}/V1", "From": "0", "To": "1",
                                                         "Step": "1"})
    run(session, solver)
    assert "ERROR: The simulation ended without results: ngspice reported" in session.ui.output
    assert "Simulation Completed!" not in session.ui.output
    assert any("ERROR: The simulation ended without results" in text for text in stored_texts(back_end, account))
    assert f"{solver}/Netlist" in session.ui.tree
    assert f"{solver}/Results" not in session.ui.tree


def test_a_diode_without_a_circuit_model_is_refused_by_its_name(back_end, account, session):
    circuit = Drawing(session)
    source, _, bottom = divider(circuit)
    diode = circuit.add("Diode")
    circuit.wire(diode, "positivePole", bottom, "positivePole")
    circuit.wire(diode, "negativePole", bottom, "negativePole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "0", "To": "1", "Step": "1"})
    run(session, solver)
    name = diode.rpartition("/")[2]
    assert session.ui.output.startswith(f'ERROR: {name} has no circuit model: choose one in its "ModelSelection"'), \
        session.ui.output


@pytest.mark.parametrize("expression, reason", [("V = 2 2", "unknown parameter")])
def test_a_broken_netlist_gives_ngspices_reason_in_its_error(back_end, account, session, expression, reason):
    # ngspice begins the error with "Error on line 7 or its substitute:", the line, and then says what is wrong.
    circuit = Drawing(session)
    source, _, bottom = divider(circuit)
    behavioral = circuit.add("BehavioralSource", {"Expression": expression})
    circuit.wire(behavioral, "positivePole", bottom, "positivePole")
    circuit.wire(behavioral, "negativePole", source, "negativePole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": f"{circuit.name}/V1", "From": "0", "To": "1",
                                                         "Step": "1"})
    run(session, solver)
    [error] = [line for line in session.ui.output.splitlines() if line.startswith("ERROR: ")]
    assert reason in error and "B1" in error, error
    assert "or its substitute" not in error, error
    assert f"{solver}/Results" not in session.ui.tree


def test_an_instance_of_an_empty_circuit_is_refused_by_its_name(back_end, account, session):
    # ngspice would stop at an instance of a subcircuit that it has no definition of, naming its netlist line.
    Drawing(session, "Inner")
    top = Drawing(session, "Top")
    source, _, _ = divider(top)
    block = top.add("Subcircuit", {"SubCircuit": "Circuits/Inner"})
    solver = add_solver(session, top.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    [error] = [line for line in session.ui.output.splitlines() if line.startswith("ERROR: ")]
    assert error.startswith(f"ERROR: {block.rpartition('/')[2]} is an instance of Circuits/Inner, which holds no "
                            "circuit"), error
    assert f"{solver}/Results" not in session.ui.tree


def test_a_broken_line_inside_an_instance_names_the_instance_and_the_element(back_end, account, session):
    # Inside an instance ngspice's header gives no line number, and names the element "b.x_x1.b_b1".
    inner = Drawing(session, "Inner")
    behavioral = inner.add("BehavioralSource", {"Expression": "V = 2 2"})
    inner.chain((terminal(inner, "A"), "pin"), (behavioral, "positivePole"))
    inner.chain((behavioral, "negativePole"), (terminal(inner, "B"), "pin"))
    top = Drawing(session, "Top")
    source, _, load = divider(top)
    block = top.add("Subcircuit", {"SubCircuit": "Circuits/Inner"})
    top.chain((block, "A"), (load, "positivePole"))
    top.chain((block, "B"), (load, "negativePole"))
    solver = add_solver(session, top.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    [error] = [line for line in session.ui.output.splitlines() if line.startswith("ERROR: ")]
    shown = f"{block.rpartition('/')[2]}/{behavioral.rpartition('/')[2]}"
    assert f'ngspice reported "unknown parameter (2.0000000000e+00)" for {shown}, whose netlist line is' in error, error
    assert f"{solver}/Results" not in session.ui.tree
