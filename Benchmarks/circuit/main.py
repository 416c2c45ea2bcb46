"""A transient of an RC low pass with 200,000 points against one of 20,000, through a whole back end with the real
ngspice, from the press of the button until the curves and the output are stored.

The goal: the larger run takes at most 12 times as long.
"""

import statistics
import sys
import tempfile
import time
from pathlib import Path

from bravine_testing.back_end import development_back_end

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "Services" / "CircuitSolverService" / "tests"))
from circuits import PAGE, Drawing, add_solver, pulse  # noqa: E402

RUNS = 3


def draw(session):
    circuit = Drawing(session)
    source = circuit.add("VoltageSource", pulse("0", "1", width="1m", period="2m"))
    resistor = circuit.add("Resistor", {"Resistance": "1k"})
    capacitor = circuit.add("Capacitor", {"Capacity": "100nF"})
    ground = circuit.add("GND")
    circuit.chain((source, "positivePole"), (resistor, "positivePole"))
    circuit.chain((resistor, "negativePole"), (capacitor, "positivePole"))
    circuit.chain((capacitor, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    return circuit.name


def seconds_of_run(session, solver):
    session.execute_as_service("Model", "Model.Entities.Delete", {"Model.Entities.NameList": [f"{solver}/Output"],
                                                       "Model.SaveModel": False})
    session.settle()
    session.select(solver)
    session.settle()
    start = time.perf_counter()
    session.press(f"{PAGE}/Simulate/Run Simulation")
    session.wait_until(lambda: f"{solver}/Output" in session.ui.tree, seconds=600, what="the run to end")
    seconds = time.perf_counter() - start
    session.wait_until_unlocked()
    return seconds


with tempfile.TemporaryDirectory() as folder, \
        development_back_end(Path(folder), ["Model", "CircuitSolverService"]) as back_end:
    account = back_end.client().register("engineer", "the password of the engineer")
    account.create_project("Filter", "Development")
    with account.open_project("Filter") as session:
        circuit = draw(session)
        figures = {}
        for points in (20_000, 200_000):
            solver = add_solver(session, circuit, ".TRAN", {"Duration": f"{points}u", "TimeSteps": "1u"})
            seconds_of_run(session, solver)
            figures[points] = statistics.median(seconds_of_run(session, solver) for _ in range(RUNS))
            rows = [line for line in session.ui.output.splitlines() if "No. of Data Rows" in line][-1]
            print(f"{points:7} points ({rows.split(':')[1].strip()} rows from ngspice): "
                  f"{figures[points]:.2f} s from the press to the stored curves")

print(f"200,000 points against 20,000: {figures[200_000] / figures[20_000]:.2f} (goal: at most 12)")
