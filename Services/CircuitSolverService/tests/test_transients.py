"""Transients of circuits drawn in the editor and simulated in the real ngspice match their closed forms within 1 %."""

import numpy
import pytest
from circuits import Drawing, add_solver, pulse, rc_low_pass, run, series, terminal, vector


def test_a_pulse_into_rc_charges_the_capacitor_on_an_axis_in_seconds(back_end, account, session):
    circuit = Drawing(session)
    rc_low_pass(circuit, pulse("0", "1", width="1", period="2"))
    solver = add_solver(session, circuit.name, ".TRAN", {"Duration": "5m", "TimeSteps": "10u"})
    run(session, solver)
    found, axis = series(back_end, account, solver)
    assert (axis["name"], axis["unit"]) == ("time", "s")
    time, voltage = vector(found, "out-TRAN")
    assert time[-1] == pytest.approx(5e-3)
    assert voltage == pytest.approx(1 - numpy.exp(-time / 1e-3), abs=0.01)


def test_a_matched_line_delays_a_pulse_by_its_delay(back_end, account, session):
    circuit = Drawing(session)
    source = circuit.add("VoltageSource", pulse("0", "2", delay="0.5u", rise="1n", width="2u", period="10u"))
    feed = circuit.add("Resistor", {"Resistance": "50"})
    line = circuit.add("TransmissionLine", {"Characteristic Impedance": "50", "Transmission Delay": "1u"})
    load = circuit.add("Resistor", {"Resistance": "50"})
    ground = circuit.add("GND")
    near, far = circuit.add("Label", {"Label Name": "NEAR"}), circuit.add("Label", {"Label Name": "FAR"})
    circuit.chain((source, "positivePole"), (feed, "positivePole"))
    circuit.chain((feed, "negativePole"), (line, "PositivePole1"))
    circuit.chain((line, "PositivePole1"), (near, "flagPole"))
    circuit.chain((line, "PositivePole2"), (load, "positivePole"))
    circuit.chain((line, "PositivePole2"), (far, "flagPole"))
    for end in ((line, "NegativePole1"), (line, "NegativePole2"), (load, "negativePole"), (source, "negativePole")):
        circuit.chain(end, (ground, "GNDPole"))
    solver = add_solver(session, circuit.name, ".TRAN", {"Duration": "4u", "TimeSteps": "1n"})
    run(session, solver)
    found, _ = series(back_end, account, solver)

    def rise(name):
        time, voltage = vector(found, name)
        assert voltage.max() == pytest.approx(1, rel=0.01)
        return time[numpy.argmax(voltage > 0.5)]

    assert rise("far-TRAN") - rise("near-TRAN") == pytest.approx(1e-6, rel=0.01)


def test_a_nested_subcircuit_behaves_as_its_flat_circuit(back_end, account, session):
    inner = Drawing(session, "Inner")
    resistor = inner.add("Resistor", {"Resistance": "1k"})
    inner.chain((terminal(inner, "IN"), "pin"), (resistor, "positivePole"))
    inner.chain((resistor, "negativePole"), (terminal(inner, "OUT"), "pin"))

    middle = Drawing(session, "Middle")
    instance = middle.add("Subcircuit", {"SubCircuit": "Circuits/Inner"})
    capacitor = middle.add("Capacitor", {"Capacity": "1uF"})
    middle.chain((terminal(middle, "A"), "pin"), (instance, "IN"))
    middle.chain((instance, "OUT"), (capacitor, "positivePole"))
    middle.chain((capacitor, "positivePole"), (terminal(middle, "B"), "pin"))
    middle.chain((capacitor, "negativePole"), (terminal(middle, "G"), "pin"))

    top = Drawing(session, "Top")
    source = top.add("VoltageSource", pulse("0", "1"))
    block = top.add("Subcircuit", {"SubCircuit": "Circuits/Middle"})
    ground = top.add("GND")
    label = top.add("Label", {"Label Name": "OUT"})
    top.chain((source, "positivePole"), (block, "A"))
    top.chain((block, "B"), (label, "flagPole"))
    top.chain((block, "G"), (ground, "GNDPole"))
    top.chain((source, "negativePole"), (ground, "GNDPole"))
    solver = add_solver(session, top.name, ".TRAN", {"Duration": "5m", "TimeSteps": "10u"})
    run(session, solver)
    assert not session.ui.messages.errors
    found, _ = series(back_end, account, solver)
    time, voltage = vector(found, "out-TRAN")
    assert voltage == pytest.approx(1 - numpy.exp(-time / 1e-3), abs=0.01)


def test_a_line_with_a_negative_delay_is_refused_by_its_name(back_end, account, session):
    # ngspice takes a negative delay without a word, and its far end then rises before the near one.
    circuit = Drawing(session)
    source = circuit.add("VoltageSource", pulse("0", "2", delay="0.5u", rise="1n", width="2u", period="10u"))
    feed = circuit.add("Resistor", {"Resistance": "50"})
    line = circuit.add("TransmissionLine", {"Characteristic Impedance": "50", "Transmission Delay": "-1u"})
    load = circuit.add("Resistor", {"Resistance": "50"})
    ground = circuit.add("GND")
    circuit.chain((source, "positivePole"), (feed, "positivePole"))
    circuit.chain((feed, "negativePole"), (line, "PositivePole1"))
    circuit.chain((line, "PositivePole2"), (load, "positivePole"))
    for end in ((line, "NegativePole1"), (line, "NegativePole2"), (load, "negativePole"), (source, "negativePole")):
        circuit.chain(end, (ground, "GNDPole"))
    solver = add_solver(session, circuit.name, ".TRAN", {"Duration": "4u", "TimeSteps": "1n"})
    run(session, solver)
    name = line.rpartition("/")[2]
    assert f'ERROR: "Transmission Delay" of {name} is "-1u", which is' in session.ui.output
    assert "Simulation Completed!" not in session.ui.output
    assert f"{solver}/Results" not in session.ui.tree


EXPONENTIAL = {"TRAN": "EXP", "Exponential Initial Value": "0", "Exponential Pulsed Value": "1", "Rise delay time": "0",
               "Rise time constant": "1u", "Fall delay time": "2u", "Fall time constant": "1u"}


@pytest.mark.parametrize("function, argument", [("PULSE", "Fall time"), ("PULSE", "Pulse width"), ("PULSE", "Period"),
                                                ("EXP", "Rise time constant")])
def test_a_source_that_lasts_a_negative_time_is_refused_by_its_name(back_end, account, session, function, argument):
    # ngspice runs a fall time of -1u as a fall 1 us early, a negative width or period as no pulse at all, and an
    # exponential with a time constant of -1u as one that grows to -18 V in 3 us.
    circuit = Drawing(session)
    values = pulse("0", "1", width="2u", period="10u") if function == "PULSE" else dict(EXPONENTIAL)
    values[argument] = "-1u"
    rc_low_pass(circuit, values)
    solver = add_solver(session, circuit.name, ".TRAN", {"Duration": "5u", "TimeSteps": "10n"})
    run(session, solver)
    assert f'ERROR: "{argument}" of V1 is "-1u", which is below 0 s.' in session.ui.output
    assert f"{solver}/Results" not in session.ui.tree
