"""Circuits drawn in the editor and simulated in the real ngspice match their closed forms within 1 %."""

import cmath
import math

import numpy
import pytest
from circuits import Drawing, add_solver, pulse, run, series


def vector(found, name):
    """A vector by its quantity name, whatever the case that ngspice gave the node. ngspice names the voltage of a
    labelled net by the label alone, and that of a numbered net "V(<number>)"."""
    keys = [key for key in found if key.lower() == name.lower()]
    assert len(keys) == 1, f"{name} is not one of {sorted(found)}"
    [key] = keys
    return numpy.array(found[key][0]), numpy.array(found[key][1])


def rc_low_pass(circuit, source_values, resistance="1k", capacity="1uF"):
    source = circuit.add("VoltageSource", source_values)
    resistor = circuit.add("Resistor", {"Resistance": resistance})
    capacitor = circuit.add("Capacitor", {"Capacity": capacity})
    ground = circuit.add("GND")
    label = circuit.add("Label", {"Label Name": "OUT"})
    circuit.wire(source, "positivePole", resistor, "positivePole")
    circuit.wire(resistor, "negativePole", capacitor, "positivePole")
    circuit.wire(capacitor, "positivePole", label, "flagPole")
    circuit.wire(capacitor, "negativePole", ground, "GNDPole")
    circuit.wire(source, "negativePole", ground, "GNDPole")


def test_a_divider_sweep_with_a_parameter_project_units_and_a_junction_follows_the_ratio(back_end, account, session):
    session.press("Model/Create/Create Parameter")
    session.ui.tree.rename("Parameters/parameter1", "Rload")
    session.edit("Parameters/Rload", {"Value": "3"})
    session.edit("Units", {"Resistance": "kOhm"})

    circuit = Drawing(session, "Divider")
    source = circuit.add("VoltageSource", {"DC-Voltage": "1"})
    top = circuit.add("Resistor", {"Resistance": "2"})
    bottom = circuit.add("Resistor", {"Resistance": "Rload"})
    meter = circuit.add("CurrentMeter")
    probe = circuit.add("VoltageMeter")
    ground = circuit.add("GND")
    label = circuit.add("Label", {"Label Name": "MID"})
    middle = circuit.wire(top, "negativePole", bottom, "positivePole")
    # The meter across the lower resistor meets the wire between the two: a junction joins the three.
    circuit.editor.connect(probe, "positivePole", middle, position=(50, 0))
    circuit.chain((source, "positivePole"), (top, "positivePole"))
    circuit.chain((bottom, "negativePole"), (meter, "positivePole"))
    circuit.chain((meter, "negativePole"), (ground, "GNDPole"))
    circuit.chain((probe, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    circuit.chain((top, "negativePole"), (label, "flagPole"))
    assert any(name.startswith(f"{circuit.name}/Connector") for name in session.ui.tree.names(circuit.name))

    solver = add_solver(session, circuit.name, ".dc",
                        {"Element": source, "From": "0", "To": "10", "Step": "0.5"})
    run(session, solver)
    assert not session.ui.messages.errors

    found, axis = series(back_end, account, solver)
    assert (axis["name"], axis["unit"]) == ("sweep", "V")
    sweep, middle_voltage = vector(found, "mid-DC")
    assert sweep == pytest.approx(numpy.arange(0, 10.5, 0.5))
    assert middle_voltage == pytest.approx(sweep * 3 / 5, rel=0.01, abs=1e-9)
    _, measured = vector(found, f"vd_mid:0-DC")
    assert measured == pytest.approx(middle_voltage, rel=1e-9, abs=1e-12)
    _, current = vector(found, f"{meter.rpartition('/')[2]}-DC")
    assert numpy.abs(current) == pytest.approx(middle_voltage / 3000, rel=0.01, abs=1e-12)
    netlist = session.ui.tree.names(solver)
    assert f"{solver}/Netlist" in netlist


def test_an_rc_low_pass_is_down_3_db_at_its_corner(back_end, account, session):
    circuit = Drawing(session)
    rc_low_pass(circuit, {"AC-Amplitude": 1}, "1k", "100nF")
    solver = add_solver(session, circuit.name, ".ac", {"Variation": "dec", "Number of Points": "50",
                                                         "Starting Frequency": "10", "Final Frequency": "100k"})
    run(session, solver)
    found, axis = series(back_end, account, solver)
    assert axis["name"] == "frequency"
    frequency, magnitude = vector(found, "out-AC")
    corner = 1 / (2 * math.pi * 1e3 * 100e-9)
    assert magnitude == pytest.approx(1 / numpy.sqrt(1 + (frequency / corner) ** 2), rel=0.01)
    assert numpy.interp(corner, frequency, magnitude) == pytest.approx(1 / math.sqrt(2), rel=0.01)


def test_a_series_rlc_circuit_peaks_at_its_resonance(back_end, account, session):
    circuit = Drawing(session)
    source = circuit.add("VoltageSource", {"AC-Amplitude": 1})
    inductor = circuit.add("Inductor", {"Inductance": "1mH"})
    capacitor = circuit.add("Capacitor", {"Capacity": "1uF"})
    resistor = circuit.add("Resistor", {"Resistance": "10"})
    ground = circuit.add("GND")
    label = circuit.add("Label", {"Label Name": "OUT"})
    circuit.chain((source, "positivePole"), (inductor, "positivePole"))
    circuit.chain((inductor, "negativePole"), (capacitor, "positivePole"))
    circuit.chain((capacitor, "negativePole"), (resistor, "positivePole"))
    circuit.chain((resistor, "positivePole"), (label, "flagPole"))
    circuit.chain((resistor, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    solver = add_solver(session, circuit.name, ".ac", {"Variation": "lin", "Number of Points": "2001",
                                                         "Starting Frequency": "4k", "Final Frequency": "6k"})
    run(session, solver)
    found, _ = vector_set = series(back_end, account, solver)
    frequency, magnitude = vector(found, "out-AC")
    resonance = 1 / (2 * math.pi * math.sqrt(1e-3 * 1e-6))
    assert frequency[numpy.argmax(magnitude)] == pytest.approx(resonance, rel=0.01)
    expected = [abs(10 / (10 + 2j * math.pi * f * 1e-3 + 1 / (2j * math.pi * f * 1e-6))) for f in frequency]
    assert magnitude == pytest.approx(expected, rel=0.01)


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


def terminal(circuit, name):
    return circuit.add("Terminal", {"Terminal Name": name})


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


def test_a_net_labelled_with_a_number_stays_apart_and_an_open_pole_is_left_open(back_end, account, session):
    circuit = Drawing(session)
    source = circuit.add("VoltageSource", {"DC-Voltage": "1"})
    first, second, third = (circuit.add("Resistor", {"Resistance": "1k"}) for _ in range(3))
    dangling = circuit.add("Resistor", {"Resistance": "1k"})
    ground = circuit.add("GND")
    # The numbered nets are the source's and the one between the first two resistors.
    label = circuit.add("Label", {"Label Name": "1"})
    circuit.chain((source, "positivePole"), (first, "positivePole"))
    circuit.chain((first, "negativePole"), (second, "positivePole"))
    circuit.chain((second, "negativePole"), (third, "positivePole"))
    circuit.chain((third, "positivePole"), (label, "flagPole"))
    circuit.chain((third, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    circuit.chain((dangling, "positivePole"), (label, "flagPole"))
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "0", "To": "3", "Step": "1"})
    run(session, solver)
    assert "[Error]" not in session.ui.output
    found, _ = series(back_end, account, solver)
    sweep, labelled = vector(found, "V(1)-DC")
    assert labelled == pytest.approx(sweep / 3, rel=0.01, abs=1e-9)
    # The source's net and the one between the first two resistors are numbered past the label.
    assert sorted(key for key in found if key.startswith("V(")) == ["V(1)-DC", "V(2)-DC", "V(3)-DC"]
    ends = sorted(vector(found, name)[1][-1] for name in ("V(2)-DC", "V(3)-DC"))
    assert ends == pytest.approx([2, 3], rel=0.01)
    # The open end of the last resistor has a node of its own, and no current flows.
    [open_end] = [key for key in found if key.startswith("nc_")]
    assert vector(found, open_end)[1] == pytest.approx(labelled, rel=1e-6, abs=1e-9)
