"""DC and AC sweeps of circuits drawn in the editor and simulated in the real ngspice match their closed forms
within 1 %."""

import math

import numpy
import pytest
from circuits import Drawing, add_solver, divider, rc_low_pass, run, series, terminal, vector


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
    # The voltage meter's curve has its name, as the current meter's has.
    _, measured = vector(found, f"{probe.rpartition('/')[2]}-DC")
    assert not [name for name in found if name.startswith("vd_")]
    assert measured == pytest.approx(middle_voltage, rel=1e-9, abs=1e-12)
    _, current = vector(found, f"{meter.rpartition('/')[2]}-DC")
    assert numpy.abs(current) == pytest.approx(middle_voltage / 3000, rel=0.01, abs=1e-12)
    netlist = session.ui.tree.names(solver)
    assert f"{solver}/Netlist" in netlist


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


def test_a_label_named_as_an_open_poles_node_is_refused_by_its_name(back_end, account, session):
    # The open pole of R3 is the netlist's node nc_R_R3_2; a label of that name on the source's net would join the
    # open end to the source.
    circuit = Drawing(session)
    source, top, bottom = divider(circuit)
    dangling = circuit.add("Resistor", {"Resistance": "1k"})
    circuit.wire(dangling, "positivePole", bottom, "positivePole")
    name = f"nc_R_{dangling.rpartition('/')[2]}_2"
    circuit.wire(source, "positivePole", circuit.add("Label", {"Label Name": name}), "flagPole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    assert f'ERROR: The label "{name}" names the node {name}, which the simulator gives the open pole negativePole' \
        in session.ui.output, session.ui.output
    assert f"{solver}/Results" not in session.ui.tree


@pytest.mark.parametrize("first, second", [("M-1", "M_1"), ("M.1", "M-1"), ("Out", "OUT")])
def test_nets_under_two_labels_of_different_names_stay_apart(back_end, account, session, first, second):
    # ngspice reads node names without regard to case, and the netlist spells a label in letters, digits and "_":
    # two labels that the user wrote differently must not become one node, which would join two nets of the drawing.
    circuit = Drawing(session)
    _, _, bottom = divider(circuit)
    circuit.wire(bottom, "positivePole", circuit.add("Label", {"Label Name": first}), "flagPole")
    source = circuit.add("BehavioralSource", {"Expression": "3"})
    load = circuit.add("Resistor", {"Resistance": "1k"})
    ground = circuit.add("GND")
    circuit.chain((source, "positivePole"), (load, "positivePole"))
    circuit.chain((load, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    circuit.wire(load, "positivePole", circuit.add("Label", {"Label Name": second}), "flagPole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": f"{circuit.name}/V1", "From": "1", "To": "1",
                                                         "Step": "1"})
    run(session, solver)
    if "ERROR: " in session.ui.output:
        # Refused, then by both labels.
        assert first in session.ui.output and second in session.ui.output, session.ui.output
        assert f"{solver}/Results" not in session.ui.tree
        return
    found, _ = series(back_end, account, solver)
    # The divider's middle keeps its ratio, and the source's own net its 3 V.
    values = sorted(round(points[1][0], 6) for name, points in found.items() if not name.startswith(("V(1)", "V1", "B")))
    assert values == [0.5, 3.0], found


def test_an_expression_names_labels_and_currents_as_the_user_sees_them(back_end, account, session):
    # The netlist spells the label "M-1" as M_1 and calls V1 and the meter otherwise; the expressions name them as the
    # drawing does. ngspice by hand on the same circuit: V(M-1) = 0.5 V, I(V1) = -0.5 mA (its current flows from the
    # positive pole through the source), so B1 gives 1.5 - 0.5 = 1 V over 1k, which the meter reads as 1 mA, and B2
    # gives 2k * 1 mA = 2 V.
    circuit = Drawing(session)
    source, _, bottom = divider(circuit)
    circuit.wire(bottom, "positivePole", circuit.add("Label", {"Label Name": "M-1"}), "flagPole")
    meter = circuit.add("CurrentMeter")
    first = circuit.add("BehavioralSource", {"Expression": f"3*V(M-1) + 1k*I({source.rpartition('/')[2]})"})
    second = circuit.add("BehavioralSource", {"Expression": f"2k*I({meter.rpartition('/')[2]})"})
    ground = circuit.add("GND")
    loads = [circuit.add("Resistor", {"Resistance": "1k"}) for _ in range(2)]
    circuit.chain((first, "positivePole"), (meter, "positivePole"))
    circuit.chain((meter, "negativePole"), (loads[0], "positivePole"))
    circuit.chain((second, "positivePole"), (loads[1], "positivePole"))
    for block, pole in ((first, "negativePole"), (second, "negativePole"), (loads[0], "negativePole"),
                        (loads[1], "negativePole")):
        circuit.chain((block, pole), (ground, "GNDPole"))
    circuit.wire(first, "positivePole", circuit.add("Label", {"Label Name": "First"}), "flagPole")
    circuit.wire(second, "positivePole", circuit.add("Label", {"Label Name": "Second"}), "flagPole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    assert "ERROR: " not in session.ui.output, session.ui.output
    found, _ = series(back_end, account, solver)
    assert vector(found, "First-DC")[1] == pytest.approx([1.0], rel=1e-9)
    assert vector(found, "Second-DC")[1] == pytest.approx([2.0], rel=1e-9)


def test_an_expression_inside_a_subcircuit_names_its_terminals(back_end, account, session):
    # Inside, IN is loaded by 1k to ground and B1 drives OUT with 2*V(IN). Outside, the divider's 1k over 1k || 1k puts
    # IN at 1/3 V, so OUT is at 2/3 V.
    inner = Drawing(session, "Doubler")
    load = inner.add("Resistor", {"Resistance": "1k"})
    behavioral = inner.add("BehavioralSource", {"Expression": "2*V(IN)"})
    ground = inner.add("GND")
    inner.chain((terminal(inner, "IN"), "pin"), (load, "positivePole"))
    inner.chain((load, "negativePole"), (ground, "GNDPole"))
    inner.chain((terminal(inner, "OUT"), "pin"), (behavioral, "positivePole"))
    inner.chain((behavioral, "negativePole"), (ground, "GNDPole"))
    top = Drawing(session, "Top")
    source, _, bottom = divider(top)
    block = top.add("Subcircuit", {"SubCircuit": "Circuits/Doubler"})
    result = top.add("Resistor", {"Resistance": "1k"})
    top.chain((block, "IN"), (bottom, "positivePole"))
    top.chain((block, "OUT"), (result, "positivePole"))
    top.chain((result, "negativePole"), (bottom, "negativePole"))
    top.wire(result, "positivePole", top.add("Label", {"Label Name": "RES"}), "flagPole")
    solver = add_solver(session, top.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    assert "ERROR: " not in session.ui.output, session.ui.output
    found, _ = series(back_end, account, solver)
    assert vector(found, "RES-DC")[1] == pytest.approx([2 / 3], rel=1e-9)


@pytest.mark.parametrize("name", ["0", "GND", "gnd"])
def test_a_label_that_ngspice_reads_as_ground_is_not_ground_without_a_word(back_end, account, session, name):
    # ngspice takes a node "0" or "gnd" for its ground. The divider's middle is labelled so but wired to no GND block:
    # shorted to ground without a word, R2 carries nothing and the source 1 mA instead of 0.5 mA.
    circuit = Drawing(session)
    _, _, bottom = divider(circuit)
    circuit.wire(bottom, "positivePole", circuit.add("Label", {"Label Name": name}), "flagPole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": f"{circuit.name}/V1", "From": "1", "To": "1",
                                                         "Step": "1"})
    run(session, solver)
    said = [line for line in session.ui.output.splitlines()
            if line.startswith(("ERROR: ", "WARNING")) and f'"{name}"' in line]
    if said:
        assert f"{solver}/Results" not in session.ui.tree or not said[0].startswith("ERROR: "), said
        return
    found, _ = series(back_end, account, solver)
    _, current = vector(found, "V1-DC")
    assert current == pytest.approx([-0.5e-3], rel=1e-9)


def test_two_subcircuits_whose_names_differ_only_in_their_spelling_in_the_netlist_each_keep_their_circuit(
        back_end, account, session):
    # "Inner-1" holds 1k and "Inner_1" 3k; in series over 1 V their junction lies at 3k / 4k = 0.75 V.
    definitions = {}
    for name, value in (("Inner-1", "1k"), ("Inner_1", "3k")):
        inner = Drawing(session, name)
        resistor = inner.add("Resistor", {"Resistance": value})
        inner.chain((terminal(inner, "IN"), "pin"), (resistor, "positivePole"))
        inner.chain((resistor, "negativePole"), (terminal(inner, "OUT"), "pin"))
        definitions[name] = inner.name
    top = Drawing(session, "Top")
    source = top.add("VoltageSource", {"DC-Voltage": "1"})
    first = top.add("Subcircuit", {"SubCircuit": definitions["Inner-1"]})
    second = top.add("Subcircuit", {"SubCircuit": definitions["Inner_1"]})
    ground = top.add("GND")
    top.chain((source, "positivePole"), (first, "IN"))
    top.chain((first, "OUT"), (second, "IN"))
    top.chain((second, "IN"), (top.add("Label", {"Label Name": "MID"}), "flagPole"))
    top.chain((second, "OUT"), (ground, "GNDPole"))
    top.chain((source, "negativePole"), (ground, "GNDPole"))
    solver = add_solver(session, top.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    if "ERROR: " in session.ui.output:
        assert "Inner-1" in session.ui.output and "Inner_1" in session.ui.output, session.ui.output
        return
    found, _ = series(back_end, account, solver)
    _, middle = vector(found, "mid-DC")
    assert middle == pytest.approx([0.75], rel=1e-9)


def test_an_rc_low_pass_is_down_3_db_at_its_corner(back_end, account, session):
    circuit = Drawing(session)
    rc_low_pass(circuit, {"AC-Amplitude": 1}, "1k", "100nF")
    solver = add_solver(session, circuit.name, ".ac", {"Variation": "dec", "Number of Points": "50",
                                                         "Starting Frequency": "10", "Final Frequency": "100k"})
    run(session, solver)
    found, axis = series(back_end, account, solver)
    assert (axis["name"], axis["unit"]) == ("frequency", "Hz")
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
    found, _ = series(back_end, account, solver)
    frequency, magnitude = vector(found, "out-AC")
    resonance = 1 / (2 * math.pi * math.sqrt(1e-3 * 1e-6))
    assert frequency[numpy.argmax(magnitude)] == pytest.approx(resonance, rel=0.01)
    expected = [abs(10 / (10 + 2j * math.pi * f * 1e-3 + 1 / (2j * math.pi * f * 1e-6))) for f in frequency]
    assert magnitude == pytest.approx(expected, rel=0.01)


def test_a_dc_sweep_of_a_resistor_follows_the_divider_ratio_and_never_reaches_zero(back_end, account, session):
    circuit = Drawing(session, "Swept")
    source = circuit.add("VoltageSource", {"DC-Voltage": "2"})
    top = circuit.add("Resistor", {"Resistance": "1k"})
    bottom = circuit.add("Resistor", {"Resistance": "1k"})
    ground = circuit.add("GND")
    label = circuit.add("Label", {"Label Name": "MID"})
    circuit.chain((source, "positivePole"), (top, "positivePole"))
    circuit.chain((top, "negativePole"), (bottom, "positivePole"))
    circuit.chain((bottom, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    circuit.chain((top, "negativePole"), (label, "flagPole"))

    # ngspice names this axis after the resistance; it was looked for as a voltage, and no run of it had results.
    solver = add_solver(session, circuit.name, ".dc", {"Element": bottom, "From": "500", "To": "4k", "Step": "500"})
    run(session, solver)
    assert not session.ui.messages.errors and "ERROR" not in session.ui.output
    found, axis = series(back_end, account, solver)
    assert (axis["name"], axis["unit"]) == ("sweep", "Ohm")
    sweep, middle = vector(found, "mid-DC")
    assert sweep == pytest.approx(numpy.arange(500, 4001, 500))
    assert middle == pytest.approx(2 * sweep / (1000 + sweep), rel=1e-6)

    # At 0 Ohm ngspice computes an infinite current.
    solver = add_solver(session, circuit.name, ".dc", {"Element": bottom, "From": "0", "To": "1k", "Step": "100"})
    run(session, solver)
    name = bottom.rpartition("/")[2]
    assert (f'ERROR: "From" of {solver} is "0", which makes the sweep of {name} reach 0 Ohm, where ngspice computes '
            'no finite current; sweep on one side of 0.') in session.ui.output
    assert f"{solver}/Results" not in session.ui.tree


def test_a_run_again_takes_the_place_of_the_series_and_plots_of_the_run_before(back_end, account, session):
    circuit = Drawing(session)
    rc_low_pass(circuit, {"AC-Amplitude": 1, "DC-Voltage": "1"}, "1k", "1uF")
    solver = add_solver(session, circuit.name, ".ac", {"Variation": "dec", "Number of Points": "5",
                                                         "Starting Frequency": "10", "Final Frequency": "100k"})
    short = solver.rpartition("/")[2]

    def shown():
        names = session.ui.tree.names()
        return ({name for name in names if name.startswith(f"Dataset/{short}")},
                {name for name in names if name.startswith(f"{solver}/Results/")})

    run(session, solver)
    series_names, plots = shown()
    assert series_names == {f"Dataset/{short}"} and f"{solver}/Results/AC-Voltage" in plots, (series_names, plots)
    # The same analysis again, and then another: each run leaves its own series under the solver's name, and no plot
    # of the run before.
    run(session, solver)
    assert shown() == (series_names, plots)
    session.edit(solver, {"Simulation Type": ".TRAN"})
    session.edit(solver, {"Duration": "5m", "TimeSteps": "10u"})
    run(session, solver)
    series_names, plots = shown()
    assert series_names == {f"Dataset/{short}"}, series_names
    assert plots and not any("AC-" in name for name in plots), plots
    found, axis = series(back_end, account, solver)
    assert axis["name"] == "time"


@pytest.mark.parametrize("reversed_meter", [False, True])
def test_a_current_meter_in_a_low_ohm_loop_reads_the_current_that_flows_without_it(back_end, account, session,
                                                                                   reversed_meter):
    # 1 V over 10 mOhm drives 100 A. An ideal meter adds nothing to the loop; any resistance it brings shows here,
    # where it is not small beside the load. Turned round, it reads the same current entering at its negative pole.
    session.edit("Units", {"Resistance": "mOhm"})
    circuit = Drawing(session)
    source = circuit.add("VoltageSource", {"DC-Voltage": "1"})
    meter = circuit.add("CurrentMeter")
    load = circuit.add("Resistor", {"Resistance": "10"})
    ground = circuit.add("GND")
    label = circuit.add("Label", {"Label Name": "TOP"})
    near, far = ("negativePole", "positivePole") if reversed_meter else ("positivePole", "negativePole")
    circuit.chain((source, "positivePole"), (meter, near))
    circuit.chain((meter, far), (load, "positivePole"))
    circuit.chain((load, "positivePole"), (label, "flagPole"))
    circuit.chain((load, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    found, _ = series(back_end, account, solver)
    _, top = vector(found, "top-DC")
    _, current = vector(found, f"{meter.rpartition('/')[2]}-DC")
    assert top == pytest.approx([1.0], rel=1e-6)
    assert current == pytest.approx([-100.0 if reversed_meter else 100.0], rel=1e-6)


def test_meters_inside_a_subcircuit_read_under_the_instances_name(back_end, account, session):
    # 1 V over 1k inside the instance and 1k beside it: 0.5 mA, 0.5 V across the inner resistor, and OUT at half the
    # voltage exactly, as without the meters.
    inner = Drawing(session, "Inner")
    meter = inner.add("CurrentMeter")
    resistor = inner.add("Resistor", {"Resistance": "1k"})
    probe = inner.add("VoltageMeter")
    out = terminal(inner, "OUT")
    inner.chain((terminal(inner, "IN"), "pin"), (meter, "positivePole"))
    inner.chain((meter, "negativePole"), (resistor, "positivePole"))
    inner.chain((resistor, "negativePole"), (out, "pin"))
    inner.chain((resistor, "positivePole"), (probe, "positivePole"))
    inner.chain((probe, "negativePole"), (out, "pin"))

    top = Drawing(session, "Top")
    source = top.add("VoltageSource", {"DC-Voltage": "1"})
    block = top.add("Subcircuit", {"SubCircuit": "Circuits/Inner"})
    load = top.add("Resistor", {"Resistance": "1k"})
    ground = top.add("GND")
    label = top.add("Label", {"Label Name": "OUT"})
    top.chain((source, "positivePole"), (block, "IN"))
    top.chain((block, "OUT"), (load, "positivePole"))
    top.chain((load, "positivePole"), (label, "flagPole"))
    top.chain((load, "negativePole"), (ground, "GNDPole"))
    top.chain((source, "negativePole"), (ground, "GNDPole"))
    solver = add_solver(session, top.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    found, _ = series(back_end, account, solver)
    _, middle = vector(found, "out-DC")
    instance = block.rpartition('/')[2]
    _, current = vector(found, f"{instance}.{meter.rpartition('/')[2]}-DC")
    _, across = vector(found, f"{instance}.{probe.rpartition('/')[2]}-DC")
    assert middle == pytest.approx([0.5], rel=1e-9)
    assert current == pytest.approx([0.5e-3], rel=1e-9)
    assert across == pytest.approx([0.5], rel=1e-9)


def meter_beside_a_resistor(session, name, kind):
    """A circuit whose meter of the kind and a 1k resistor both lie between its terminals A and B; gives the meter."""
    inner = Drawing(session, name)
    meter = inner.add(kind)
    resistor = inner.add("Resistor", {"Resistance": "1k"})
    a, b = terminal(inner, "A"), terminal(inner, "B")
    inner.chain((a, "pin"), (meter, "positivePole"))
    inner.chain((meter, "negativePole"), (b, "pin"))
    inner.chain((a, "pin"), (resistor, "positivePole"))
    inner.chain((resistor, "negativePole"), (b, "pin"))
    return meter


@pytest.mark.parametrize("kind", ["VoltageMeter", "CurrentMeter"])
def test_a_meter_whose_poles_an_instance_joins_is_refused_by_the_instance_and_the_meter(back_end, account, session,
                                                                                         kind):
    # The meter and a resistor lie between the terminals A and B of the definition; one instance wires both to the
    # source's net, as a wire across a meter at top level would. The other, wired across the load, measures there.
    meter = meter_beside_a_resistor(session, "Across", kind)

    top = Drawing(session, "Top")
    source, _, load = divider(top)
    good = top.add("Subcircuit", {"SubCircuit": "Circuits/Across"})
    top.chain((good, "A"), (load, "positivePole"))
    top.chain((good, "B"), (load, "negativePole"))
    shorted = top.add("Subcircuit", {"SubCircuit": "Circuits/Across"})
    top.chain((shorted, "A"), (source, "positivePole"))
    top.chain((shorted, "B"), (source, "positivePole"))
    solver = add_solver(session, top.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    instance, name = shorted.rpartition("/")[2], meter.rpartition("/")[2]
    assert f"ERROR: {instance}/{name} has both poles on the net " in session.ui.output, session.ui.output
    assert f"where {instance} is wired, so it measures nothing there" in session.ui.output
    assert f"{solver}/Results" not in session.ui.tree


@pytest.mark.parametrize("kind", ["VoltageMeter", "CurrentMeter"])
def test_a_meter_on_a_pin_that_an_instance_leaves_open_is_refused_by_the_instance_and_the_meter(
        back_end, account, session, kind):
    # The meter and a resistor lie between the terminals A and B; the instance wires A to the divider's middle and
    # leaves B open, as a meter's open pole at top level.
    meter = meter_beside_a_resistor(session, "Open", kind)

    top = Drawing(session, "Top")
    source, _, load = divider(top)
    block = top.add("Subcircuit", {"SubCircuit": "Circuits/Open"})
    top.chain((block, "A"), (load, "positivePole"))
    solver = add_solver(session, top.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    instance, name = block.rpartition("/")[2], meter.rpartition("/")[2]
    assert f"ERROR: {instance}/{name} is wired to the pin B of {instance}, which is open" in session.ui.output, \
        session.ui.output
    assert f"{solver}/Results" not in session.ui.tree


def meter_on_one_net(session, kind, second_pole):
    """The divider of 1 V over 1k and 1k, its middle net labelled MID, and a meter whose positive pole is on MID and
    whose negative pole is open or on MID as well; run at 1 V. Returns the solver and the meter's name."""
    circuit = Drawing(session)
    source, top, bottom = divider(circuit)
    label = circuit.add("Label", {"Label Name": "MID"})
    circuit.chain((bottom, "positivePole"), (label, "flagPole"))
    meter = circuit.add(kind)
    circuit.wire(meter, "positivePole", bottom, "positivePole")
    if second_pole == "on the same net":
        circuit.wire(meter, "negativePole", top, "negativePole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    return solver, meter.rpartition("/")[2]


@pytest.mark.parametrize("second_pole", ["open", "on the same net"])
def test_a_current_meter_wired_by_one_net_alone_leaves_the_circuit_as_it_is(back_end, account, session, second_pole):
    solver, name = meter_on_one_net(session, "CurrentMeter", second_pole)
    if "ERROR" in session.ui.output:
        assert f"ERROR: {name} " in session.ui.output
        assert f"{solver}/Results" not in session.ui.tree
        return
    found, _ = series(back_end, account, solver)
    _, middle = vector(found, "mid-DC")
    _, current = vector(found, f"{name}-DC")
    assert middle == pytest.approx([0.5], rel=1e-6)
    assert current == pytest.approx([0.0], abs=1e-12)


@pytest.mark.parametrize("second_pole", ["open", "on the same net"])
def test_a_voltage_meter_wired_by_one_net_alone_is_named_or_measures_nothing_there(back_end, account, session,
                                                                                     second_pole):
    solver, name = meter_on_one_net(session, "VoltageMeter", second_pole)
    if "ERROR" in session.ui.output:
        assert f"ERROR: {name} " in session.ui.output
        assert f"{solver}/Results" not in session.ui.tree
        return
    # Across one net a meter reads 0 V; an open pole reads nothing that it could be given.
    assert second_pole == "on the same net", "the meter with an open pole was neither refused nor named"
    found, _ = series(back_end, account, solver)
    _, reading = vector(found, f"{name}-DC")
    assert reading == pytest.approx([0.0], abs=1e-12)


def test_two_voltage_meters_across_the_same_nets_both_leave_the_run_to_end(back_end, account, session):
    # ngspice stops at a singular matrix when one probe is given twice; the first meter names the one curve.
    circuit = Drawing(session)
    source, top, bottom = divider(circuit)
    first, second = circuit.add("VoltageMeter"), circuit.add("VoltageMeter")
    for meter in (first, second):
        circuit.wire(meter, "positivePole", bottom, "positivePole")
        circuit.wire(meter, "negativePole", bottom, "negativePole")
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    assert "ERROR" not in session.ui.output
    found, _ = series(back_end, account, solver)
    _, reading = vector(found, f"{first.rpartition('/')[2]}-DC")
    assert reading == pytest.approx([0.5], rel=1e-9)
