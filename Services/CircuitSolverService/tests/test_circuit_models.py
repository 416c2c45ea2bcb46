"""Circuit models taken from the shelf reach the netlist: a diode follows the Shockley equation, and a model that
would run commands on the server is refused. The model service's own test service stands in for the shelf."""

import math
import re
import time
from pathlib import Path

import numpy
import pytest
from bravine_testing.back_end import development_back_end
from circuits import Drawing, add_solver, divider, run, series, stored_texts, vector

# The thermal voltage kT/q at ngspice's default temperature of 27 °C.
THERMAL_VOLTAGE = 1.380649e-23 * 300.15 / 1.602176634e-19


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), ["Model", "CircuitSolverService"],
                              ["ProbeService"]) as running:
        yield running


def take_from_the_shelf(back_end, session, block, name, text):
    back_end.installation.ask(session.urls["Model"], "ShelfSerivce.New",
                              {"ShelfSerivce.URL": session.urls["ProbeService"]})
    session.edit(block, {"ModelSelection": "< Load from Library >"})
    request = session.execute_as_service("ProbeService", "Probe.LastShelfRequest")
    element = request["Config"] | {"Name": name, "Data": text, "AdditionalInfos": {"ModelType": "MODEL"}}
    session.act_as_service("Model", "Model.ModelDialog.Confirmed", {"Config": element})
    session.settle()


def diode_circuit(back_end, session, model_text):
    circuit = Drawing(session)
    source = circuit.add("VoltageSource", {"DC-Voltage": "0"})
    meter = circuit.add("CurrentMeter")
    diode = circuit.add("Diode")
    ground = circuit.add("GND")
    circuit.chain((source, "positivePole"), (meter, "positivePole"))
    circuit.chain((meter, "negativePole"), (diode, "positivePole"))
    circuit.chain((diode, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    take_from_the_shelf(back_end, session, diode, "D1", model_text)
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "0.3", "To": "0.7",
                                                         "Step": "0.02"})
    return solver, meter


def test_a_diode_from_the_shelf_follows_the_shockley_equation(back_end, account, session):
    solver, meter = diode_circuit(back_end, session, ".model D1 D(IS=1e-14 N=1.5)\n")
    assert "Circuit Models/Diode/D1" in session.ui.tree
    run(session, solver)
    assert "[Error]" not in session.ui.output
    found, _ = series(back_end, account, solver)
    voltage, current = vector(found, f"{meter.rpartition('/')[2]}-DC")
    expected = 1e-14 * (numpy.exp(voltage / (1.5 * THERMAL_VOLTAGE)) - 1)
    assert numpy.abs(current) == pytest.approx(expected, rel=0.01)
    assert math.isclose(voltage[-1], 0.7)


def test_the_shelf_diode_has_its_forward_voltage_at_a_current_driven_into_its_anode(back_end, account, session):
    # A current source drives its current through itself from its positive pole to its negative pole: with its
    # positive pole on ground, 10 mA leave its negative pole into the anode. The forward voltage of the shipped model is
    # then N * kT/q * ln(I / IS + 1) + I * RS.
    text = (Path(__file__).resolve().parents[3] / "Assets/LibraryData/CircuitData/SmallSignalDiode.lib").read_text()
    name = re.search(r"^\.MODEL\s+(\S+)", text, re.MULTILINE | re.IGNORECASE).group(1)
    scales = {"f": 1e-15, "p": 1e-12, "n": 1e-9, "u": 1e-6, "m": 1e-3, "k": 1e3, "meg": 1e6, "g": 1e9, "t": 1e12}
    parameters = {key.upper(): float(number) * scales.get(scale.lower(), 1)
                  for key, number, scale in re.findall(r"(\w+)=([-+.\deE]+)(meg|[fpnumkgt])?", text, re.IGNORECASE)}
    circuit = Drawing(session)
    source = circuit.add("BehavioralSource", {"Source Type": "I", "Expression": "10mA"})
    diode = circuit.add("Diode")
    meter = circuit.add("VoltageMeter")
    ground = circuit.add("GND")
    circuit.chain((ground, "GNDPole"), (source, "positivePole"))
    circuit.chain((source, "negativePole"), (diode, "positivePole"))
    circuit.chain((diode, "negativePole"), (ground, "GNDPole"))
    circuit.wire(meter, "positivePole", diode, "positivePole")
    circuit.wire(meter, "negativePole", diode, "negativePole")
    take_from_the_shelf(back_end, session, diode, name, text)
    solver = add_solver(session, circuit.name, ".TRAN", {"Duration": "1u", "TimeSteps": "100n"})
    run(session, solver)
    assert "[Error]" not in session.ui.output
    found, _ = series(back_end, account, solver)
    _, forward = vector(found, f"{meter.rpartition('/')[2]}-TRAN")
    current = 10e-3
    expected = (parameters["N"] * THERMAL_VOLTAGE * math.log(current / parameters["IS"] + 1)
                + current * parameters["RS"])
    assert forward == pytest.approx(numpy.full(len(forward), expected), rel=1e-4)


@pytest.mark.parametrize("control, refusal", [
    (".control\nshell touch {marker}\n.endc", "holds the command .control, which a circuit must not contain"),
    # ngspice runs a line that begins with "*#" as a control command, also after blanks or a continuation.
    ("*# shell touch {marker}", 'holds a control line ("*#"), which a circuit must not contain'),
    ("  \t*#shell touch {marker}", 'holds a control line ("*#"), which a circuit must not contain'),
    ("+ *# shell touch {marker}", 'holds a control line ("*#"), which a circuit must not contain'),
    # Elements beside the model would join the circuit, and a code model reads the file that it names.
    ("R99 99 0 1k", 'holds the line "R99 99 0 1k": a model holds only .MODEL cards and subcircuits'),
])
def test_a_model_with_a_control_block_runs_nothing(back_end, account, session, tmp_path, control, refusal):
    marker = tmp_path / "touched"
    solver, _ = diode_circuit(back_end, session, ".model D1 D(IS=1e-14)\n" + control.format(marker=marker) + "\n")
    run(session, solver)
    assert refusal in session.ui.output
    assert "Simulation Completed" not in session.ui.output
    assert any(refusal in text for text in stored_texts(back_end, account))
    time.sleep(1)
    assert not marker.exists()


@pytest.mark.parametrize("kind, model", [("Resistor", ".model RM R(TC1=0)\n"),
                                         ("Capacitor", ".model CM C(TC1=0)\n"),
                                         ("Inductor", ".model LM L(TC1=0)\n")])
def test_an_element_other_than_a_diode_given_a_model_is_refused_by_its_name(back_end, account, session, kind, model):
    # The model's name would stand on the line where the element's value does, and the value shown would not be
    # the one simulated.
    circuit = Drawing(session)
    source, _, bottom = divider(circuit)
    element = circuit.add(kind)
    circuit.wire(element, "positivePole", bottom, "positivePole")
    circuit.wire(element, "negativePole", bottom, "negativePole")
    take_from_the_shelf(back_end, session, element, model.split()[1], model)
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "1", "To": "1", "Step": "1"})
    run(session, solver)
    name = element.rpartition("/")[2]
    assert f"ERROR: {name} has the circuit model {model.split()[1]} in its \"ModelSelection\", which only a diode" \
        in session.ui.output, session.ui.output
    assert f"{solver}/Results" not in session.ui.tree


def test_two_models_whose_names_differ_only_in_case_are_refused_by_their_names(back_end, account, session):
    # ngspice reads model names without regard to case and gives both diodes the first card (by hand: 0.237 mA at
    # 0.6 V, 2 * 1e-14 A * (exp(0.6 V / Vt) - 1), where the second model alone would carry 100 times as much).
    circuit = Drawing(session)
    source = circuit.add("VoltageSource", {"DC-Voltage": "0.6"})
    ground = circuit.add("GND")
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    for name, saturation in (("DX", "1e-14"), ("dx", "1e-12")):
        diode = circuit.add("Diode")
        circuit.wire(diode, "positivePole", source, "positivePole")
        circuit.wire(diode, "negativePole", source, "negativePole")
        take_from_the_shelf(back_end, session, diode, name, f".model {name} D(IS={saturation})\n")
    solver = add_solver(session, circuit.name, ".dc", {"Element": source, "From": "0.6", "To": "0.6", "Step": "1"})
    run(session, solver)
    [error] = [line for line in session.ui.output.splitlines() if line.startswith("ERROR: ")]
    assert "DX" in error and "dx" in error and "cannot both be simulated" in error, error
    assert f"{solver}/Results" not in session.ui.tree


@pytest.mark.parametrize("text, saturation", [(".model D1 D(IS=1e-14 N=1.5)\n", 1e-14),
                                              (".MODEL DClamp D(IS=1e-12 N=1.5)\n", 1e-12),
                                              ("* no model\n", None),
                                              (".model DA D(IS=1e-14)\n.model DB D(IS=1e-12)\n", None)])
def test_a_model_kept_under_another_name_than_its_text_gives_runs_the_one_model_of_its_text(
        back_end, account, session, text, saturation):
    # A file offered to the library keeps its file's name, "D1" here, whatever its text calls the model: ngspice by
    # hand with the kept name on the diode's line gives only "could not find a valid modelname".
    solver, meter = diode_circuit(back_end, session, text)
    run(session, solver)
    if saturation is None:
        [error] = [line for line in session.ui.output.splitlines() if line.startswith("ERROR: ")]
        assert error.startswith("ERROR: The circuit model D1 of ") and "the simulator would find no model" in error, \
            error
        assert f"{solver}/Results" not in session.ui.tree
        return
    found, _ = series(back_end, account, solver)
    voltage, current = vector(found, f"{meter.rpartition('/')[2]}-DC")
    expected = saturation * (numpy.exp(voltage / (1.5 * THERMAL_VOLTAGE)) - 1)
    assert numpy.abs(current) == pytest.approx(expected, rel=0.01)


def test_a_model_parameter_that_ngspice_ignores_refuses_the_results(back_end, account, session):
    # ngspice by hand: "unrecognized parameter (xyz) - ignored", and the diode runs as if XYZ were not written.
    solver, _ = diode_circuit(back_end, session, ".model D1 D(IS=1e-14 XYZ=3)\n")
    run(session, solver)
    [error] = [line for line in session.ui.output.splitlines() if line.startswith("ERROR: ")]
    assert "ngspice ignored a parameter of a circuit model" in error and "xyz" in error, error
    assert f"{solver}/Results" not in session.ui.tree
