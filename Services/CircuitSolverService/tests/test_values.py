"""Values as an engineer types them reach ngspice as meant, or the run is refused before it starts with a line that
names the value; a run that ngspice ends without results ends with "ERROR: " and stores no curves."""

import math

import numpy
import pytest
from circuits import Drawing, add_solver, divider, edit, pulse, rc_low_pass, run, series, stored_texts, vector
from headless.replies import Refused

AC = {"Variation": "dec", "Number of Points": "20", "Starting Frequency": "1k", "Final Frequency": "1MEG"}


def netlist_of(back_end, account):
    [netlist] = [text for text in stored_texts(back_end, account) if text.startswith("*Test")]
    return netlist


def test_values_with_a_scale_in_place_of_the_point_and_a_real_amplitude_reach_ngspice_as_typed(back_end, account,
                                                                                              session):
    circuit = Drawing(session)
    rc_low_pass(circuit, {"AC-Amplitude": 0.5}, "1k5", "4n7")
    solver = add_solver(session, circuit.name, ".ac", AC)
    run(session, solver)
    session.wait_for_output("No next solver, simulation completed")
    assert "ERROR" not in session.ui.output
    assert session.ui.output.rstrip().endswith("No next solver, simulation completed")
    assert "Simulation Completed!" in session.ui.output

    netlist = netlist_of(back_end, account)
    assert " 1500\n" in netlist and " 4.7e-09\n" in netlist and "DC 0 AC 0.5\n" in netlist
    assert ".ac dec 20 1000 1000000\n" in netlist
    found, _ = series(back_end, account, solver)
    frequency, magnitude = vector(found, "out-AC")
    corner = 1 / (2 * math.pi * 1.5e3 * 4.7e-9)
    assert len(frequency) == 61
    assert magnitude == pytest.approx(0.5 / numpy.sqrt(1 + (frequency / corner) ** 2), rel=0.01)


def low_pass(session, element=None, value=None):
    circuit = Drawing(session)
    rc_low_pass(circuit, {"AC-Amplitude": 1}, "1k", "100n")
    if element:
        session.edit(f"{circuit.name}/{element}", value)
        session.settle()
    return circuit


@pytest.mark.parametrize("element, values, settings, message", [
    ("C1", {"Capacity": "1,5nF"}, {},
     '"Capacity" of C1 is "1,5nF", which uses a decimal comma; write 1.5nF instead of 1,5nF.'),
    ("C1", {"Capacity": ""}, {}, '"Capacity" of C1 is empty.'),
    ("R1", {"Resistance": "1M"}, {}, '"Resistance" of R1 is "1M", which is read by SPICE as milli'),
    ("R1", {"Resistance": "2k2F"}, {}, '"Resistance" of R1 is "2k2F", which has the unit F, where Ohm is expected.'),
    ("R1", {"Resistance": "0"}, {},
     '"Resistance" of R1 is "0", which is zero, in whose place ngspice would put 1 mOhm'),
    (None, {}, {"Number of Points": "abc"},
     '"Number of Points" of Solvers/CircuitSimulator1 is "abc", which is not a number'),
    (None, {}, {"Number of Points": "0"},
     '"Number of Points" of Solvers/CircuitSimulator1 is "0", which is not a whole number of at least 1.'),
    (None, {}, {"Starting Frequency": "10k", "Final Frequency": "10"},
     '"Final Frequency" of Solvers/CircuitSimulator1 is "10", which lies below the "Starting Frequency" of 10000 Hz.'),
    (None, {}, {"Starting Frequency": "0"},
     '"Starting Frequency" of Solvers/CircuitSimulator1 is "0", which is not above 0 Hz.'),
    ("C1", {"Capacity": "{1,5*100n}"}, {},
     '"Capacity" of C1 is "{1,5*100n}", which uses a decimal comma; write 1.5*100n instead of 1,5*100n.'),
    (None, {}, {"Number of Points": "1e6"},
     '"Number of Points" of Solvers/CircuitSimulator1 is "1e6", which asks for 3000000 frequencies; at most 1000000 '
     'can run.'),
    # ngspice counts points in an int, and ran one point for this one.
    (None, {}, {"Number of Points": "3000000000"},
     '"Number of Points" of Solvers/CircuitSimulator1 is "3000000000", which is more than the 2147483647 points'),
    # ngspice stored one point for the first, and never ended the second.
    (None, {}, {"Variation": "lin", "Number of Points": "2", "Starting Frequency": "1k", "Final Frequency": "1k"},
     '"Number of Points" of Solvers/CircuitSimulator1 is "2", which asks for more than one frequency from 1000 Hz'),
    (None, {}, {"Number of Points": "10", "Starting Frequency": "1k", "Final Frequency": "1.1k"},
     '"Final Frequency" of Solvers/CircuitSimulator1 is "1.1k", which lies less than one step of 10 per decade'),
])
def test_a_value_that_cannot_be_simulated_as_typed_is_refused_before_the_run(back_end, account, session, element,
                                                                            values, settings, message):
    circuit = low_pass(session, element, values)
    solver = add_solver(session, circuit.name, ".ac", {**AC, **settings})
    run(session, solver)
    assert f"ERROR: {message}" in session.ui.output
    assert "Starting Initialization Time" not in session.ui.output
    assert "Simulation Completed!" not in session.ui.output
    assert f"{solver}/Results" not in session.ui.tree
    assert any(f"ERROR: {message}" in text for text in stored_texts(back_end, account))


@pytest.mark.parametrize("analysis, settings, message", [
    (".dc", {"From": "0", "To": "1", "Step": "0"}, '"Step" of Solvers/CircuitSimulator1 is "0", which is zero.'),
    (".dc", {"From": "1", "To": "0", "Step": "0.5"}, '"Step" of Solvers/CircuitSimulator1 is "0.5", which leads away'),
    (".dc", {"From": "0", "To": "1", "Step": "0,1"},
     '"Step" of Solvers/CircuitSimulator1 is "0,1", which uses a decimal comma; write 0.1 instead of 0,1.'),
    (".TRAN", {"Duration": "0", "TimeSteps": "1u"}, '"Duration" of Solvers/CircuitSimulator1 is "0", which is not'),
    (".TRAN", {"Duration": "1m", "TimeSteps": "1 us"}, None),
    (".dc", {"From": "0", "To": "10", "Step": "1u"},
     '"Step" of Solvers/CircuitSimulator1 is "1u", which asks for 10000001 points from "From" to "To"; at most'),
    (".TRAN", {"Duration": "10", "TimeSteps": "1u"},
     '"TimeSteps" of Solvers/CircuitSimulator1 is "1u", which asks for 10000000 steps over the "Duration"; at most'),
    (".TRAN", {"Duration": "1u", "TimeSteps": "1m"},
     '"TimeSteps" of Solvers/CircuitSimulator1 is "1m", which is longer than the whole "Duration" of 1e-06 s.'),
    (".dc", {"From": "0", "To": "1", "Step": "5"},
     '"Step" of Solvers/CircuitSimulator1 is "5", which is larger than the sweep from "From" to "To" (1 V)'),
])
def test_dc_and_transient_settings_are_read_whole_or_refused(back_end, account, session, analysis, settings, message):
    circuit = low_pass(session)
    source = f"{circuit.name}/V1"
    element = {"Element": source} if analysis == ".dc" else {}
    solver = add_solver(session, circuit.name, analysis, {**settings, **element})
    run(session, solver)
    if message:
        assert f"ERROR: {message}" in session.ui.output
        assert f"{solver}/Results" not in session.ui.tree
    else:
        assert "ERROR" not in session.ui.output
        assert ".TRAN 1e-06 0.001\n" in netlist_of(back_end, account)
        assert f"{solver}/Results/TRAN-Voltage" in session.ui.tree


def test_the_arguments_of_a_pulse_are_read_whole_or_refused_by_their_names(back_end, account, session):
    circuit = Drawing(session)
    # A pulse of 2.5 V that charges the capacitor of 1 ms through most of the run.
    rc_low_pass(circuit, pulse("0", "2,5", rise="1n5", fall="1n5", width="1", period="2"), "1k", "1uF")
    settings = {"Duration": "2m5", "TimeSteps": "10us"}
    solver = add_solver(session, circuit.name, ".TRAN", settings)
    run(session, solver)
    assert ('ERROR: "Pulse Pulsed value" of V1 is "2,5", which uses a decimal comma; write 2.5 instead of 2,5.'
            in session.ui.output)
    assert f"{solver}/Results" not in session.ui.tree

    edit(session, f"{circuit.name}/V1", {"Pulse Pulsed value": "2V5"})
    solver = add_solver(session, circuit.name, ".TRAN", settings)
    run(session, solver)
    assert ".TRAN 1e-05 0.0025\n" in netlist_of(back_end, account)
    assert "PULSE(0 2.5 0 1.5e-09 1.5e-09 1 2 0)" in netlist_of(back_end, account)
    found, _ = series(back_end, account, solver)
    time, voltage = vector(found, "out-TRAN")
    assert time[-1] == pytest.approx(2.5e-3)
    assert voltage == pytest.approx(2.5 * (1 - numpy.exp(-time / 1e-3)), abs=0.02)


def exponential(rise_delay, rise_constant, fall_delay, fall_constant):
    return {"TRAN": "EXP", "Exponential Initial Value": "0", "Exponential Pulsed Value": "1",
            "Rise delay time": rise_delay, "Rise time constant": rise_constant, "Fall delay time": fall_delay,
            "Fall time constant": fall_constant}


def sine(frequency):
    return {"TRAN": "SIN", "Offset": "0", "Amplitude": "1", "Frequency": frequency, "Delay": "0",
            "Damping factor": "0", "Phase": "0"}


# ngspice puts defaults of its own in place of these zeros (the time step, the whole run, one period per run), and runs
# a fall before its rise, or a period shorter than its pulse, as a curve that none of the settings describes: the first
# case ran and stored a step of 1 V that went down to -0.83 V. Negative durations are refused one by one.
@pytest.mark.parametrize("source, message", [
    (exponential("1m", "0", "0.5m", "0.2m"),
     '"Rise time constant" of V1 is "0", which is 0 s, in whose place ngspice would take the time step.'),
    (exponential("1m", "0.1m", "0.5m", "0.2m"),
     '"Fall delay time" of V1 is "0.5m", which does not lie after the "Rise delay time" of 0.001 s; the fall would '
     'begin before the rise has happened.'),
    (exponential("0", "0.1m", "0", "0.2m"),
     '"Fall delay time" of V1 is "0", which does not lie after the "Rise delay time" of 0 s'),
    (exponential("1m", "0.1m", "2m", "0"),
     '"Fall time constant" of V1 is "0", which is 0 s, in whose place ngspice would take the time step.'),
    (pulse("0", "1", width="0"),
     '"Pulse width" of V1 is "0", which is 0 s, in whose place ngspice would hold the pulse to the end of the run.'),
    (pulse("0", "1", rise="0.1m", fall="0.1m", width="1m", period="0.5m"),
     '"Period" of V1 is "0.5m", which is shorter than the pulse it repeats (rise, width and fall take 0.0012 s).'),
    (sine("0"), '"Frequency" of V1 is "0", which is 0 Hz, in whose place ngspice would put one period over the whole '
                'run.'),
])
def test_a_function_of_time_that_ngspice_would_run_otherwise_is_refused_by_its_setting(back_end, account, session,
                                                                                       source, message):
    circuit = Drawing(session)
    rc_low_pass(circuit, source, "1k", "1n")
    solver = add_solver(session, circuit.name, ".TRAN", {"Duration": "5m", "TimeSteps": "10u"})
    run(session, solver)
    assert f"ERROR: {message}" in session.ui.output
    assert "Starting Initialization Time" not in session.ui.output
    assert f"{solver}/Results" not in session.ui.tree


def test_functions_of_time_run_as_their_settings_read(back_end, account, session):
    # Through 1 kOhm into 1 nF (1 us), the output follows the source within a fraction of a percent.
    cases = [(exponential("1m", "0.2m", "3m", "0.5m"),
              lambda t: numpy.where(t > 1e-3, 1 - numpy.exp(-(t - 1e-3) / 2e-4), 0)
              - numpy.where(t > 3e-3, 1 - numpy.exp(-(t - 3e-3) / 5e-4), 0)),
             # A period of 0 is no repetition: one pulse, high from 1 ms to 2 ms.
             (pulse("0", "1", delay="1m", rise="1u", fall="1u", width="1m", period="0"),
              lambda t: numpy.interp(t, [0, 1e-3, 1.001e-3, 2.001e-3, 2.002e-3, 5e-3], [0, 0, 1, 1, 0, 0])),
             (sine("1k"), lambda t: numpy.sin(2 * numpy.pi * 1e3 * (t - 1e-6)))]
    for source, closed_form in cases:
        circuit = Drawing(session)
        rc_low_pass(circuit, source, "1k", "1n")
        solver = add_solver(session, circuit.name, ".TRAN", {"Duration": "5m", "TimeSteps": "10u"})
        run(session, solver)
        assert "ERROR" not in session.ui.output, source
        found, _ = series(back_end, account, solver)
        time, voltage = vector(found, "out-TRAN")
        # Away from the corners of the pulse, where a microsecond of lag is the whole height.
        away = numpy.array([min(abs(t - corner) for corner in (1e-3, 2e-3)) > 1e-5 for t in time])
        assert voltage[away] == pytest.approx(closed_form(time[away]), abs=0.01), source


def test_an_unwired_element_is_named_before_the_run(back_end, account, session):
    circuit = low_pass(session)
    circuit.add("Capacitor", {"Capacity": "1n"})
    solver = add_solver(session, circuit.name, ".ac", AC)
    run(session, solver)
    assert "ERROR: C2 is not wired: connect it to the circuit or remove it." in session.ui.output
    assert "Starting Initialization Time" not in session.ui.output


def test_notes_and_warnings_of_ngspice_are_shown_as_such(back_end, account, session):
    circuit = low_pass(session)
    # A capacitor whose other pole is open leaves its node without a path for DC: ngspice warns, steps its way to an
    # operating point, and computes the sweep.
    floating = circuit.add("Capacitor", {"Capacity": "1n"})
    circuit.wire(floating, "positivePole", f"{circuit.name}/R1", "positivePole")
    solver = add_solver(session, circuit.name, ".ac", AC)
    run(session, solver)
    output = session.ui.output
    assert "[Warning] singular matrix:  check node nc_c_c2_2" in output
    assert "Note: Starting dynamic gmin stepping" in output
    assert "[Error]" not in output and "ERROR" not in output
    assert "Simulation Completed!" in output
    assert f"{solver}/Results/AC-Voltage" in session.ui.tree


def test_a_run_that_ngspice_ends_without_results_ends_with_an_error_and_stores_no_curves(back_end, account, session):
    circuit = low_pass(session)
    # Two capacitors joined to each other alone: their nodes have no path to the rest, and ngspice gives up.
    first = circuit.add("Capacitor", {"Capacity": "1n"})
    second = circuit.add("Capacitor", {"Capacity": "1n"})
    circuit.wire(first, "positivePole", second, "positivePole")
    circuit.wire(first, "negativePole", second, "negativePole")
    solver = add_solver(session, circuit.name, ".ac", AC)
    run(session, solver)
    session.wait_for_output("ERROR: The simulation")
    output = session.ui.output
    assert 'ngspice reported "doAnalyses: matrix is singular".' in output
    # The error is the run's last word.
    assert output.rstrip().splitlines()[-1].startswith("ERROR: The simulation")
    assert "Simulation Completed!" not in output and "simulation completed" not in output
    assert f"{solver}/Results" not in session.ui.tree
    assert any("ERROR: The simulation" in text for text in stored_texts(back_end, account))


def test_a_setting_given_as_an_expression_of_parameters_is_checked_by_the_number_ngspice_computes(back_end, account,
                                                                                                   session):
    session.press("Model/Create/Create Parameter")
    session.ui.tree.rename("Parameters/parameter1", "n")
    session.edit("Parameters/n", {"Value": "0"})
    circuit = low_pass(session)
    # Once left to ngspice, which ran one point per decade for it.
    solver = add_solver(session, circuit.name, ".ac", {**AC, "Number of Points": "{2*n}"})
    run(session, solver)
    assert (f'ERROR: "Number of Points" of {solver} is "{{2*n}}", which is not a whole number of at least 1.'
            in session.ui.output)
    assert "Starting Initialization Time" not in session.ui.output and f"{solver}/Results" not in session.ui.tree

    session.edit("Parameters/n", {"Value": "5"})
    solver = add_solver(session, circuit.name, ".ac", {**AC, "Number of Points": "{2*n}", "Final Frequency": "n*200k"})
    run(session, solver)
    assert ".ac dec {2*n} 1000 {n*200000}\n" in netlist_of(back_end, account)
    found, _ = series(back_end, account, solver)
    frequency, _ = vector(found, "out-AC")
    assert len(frequency) == 31 and frequency[-1] == pytest.approx(1e6)


def test_parameters_whose_names_differ_only_in_case_are_never_read_as_each_other(back_end, account, session):
    # ngspice reads names without regard to case: ".param x=2" and ".param X=8" are one parameter to it, the last one.
    session.edit("Units", {"Resistance": "kOhm"})
    for name, value in (("x", "2"), ("X", "8")):
        session.press("Model/Create/Create Parameter")
        session.settle()
        [new] = [item for item in session.ui.tree.names("Parameters") if item.startswith("Parameters/parameter")]
        try:
            session.ui.tree.rename(new, name)
        except Refused as refusal:
            # Refused by both names: the one parameter that ngspice would read.
            assert '"x"' in str(refusal) and '"X"' in str(refusal), refusal
        session.settle()
        # A refused name leaves the parameter under its first one.
        session.edit(f"Parameters/{name}" if f"Parameters/{name}" in session.ui.tree else new, {"Value": value})
        session.settle()
    circuit = Drawing(session)
    source, top, _ = divider(circuit, "x")
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    if "ERROR" in session.ui.output:
        # Refused, then by the names that ngspice would take for one.
        assert '"x"' in session.ui.output and '"X"' in session.ui.output, session.ui.output
        assert f"{solver}/Results" not in session.ui.tree
    else:
        # Either the second name was refused, or each parameter keeps its own value: 2 kOhm over 1 kOhm.
        found, _ = series(back_end, account, solver)
        _, middle = vector(found, "V(2)-DC")
        assert middle == pytest.approx([1 / 3], rel=1e-6)
