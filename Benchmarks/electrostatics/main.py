"""A charged ball inside a grounded sphere, meshed into about 200,000 tetrahedra and solved through a whole back end,
from the press of "Run Solver" to the stored potential and field, against the GetDP program alone on the same mesh and
problem files. Then the potential is drawn on a cut and the field as arrows, from the request to the stored scene.

The goal: at most 1.3 times as long as GetDP alone.
"""

import importlib.util
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from bravine_testing.back_end import BackEnd

SOLVER_TESTS = Path(__file__).parents[2] / "Services" / "GetdpRunnerService" / "tests"
sys.path.insert(0, str(SOLVER_TESTS))
from electrostatics import SOLVER, ball, mesh, set_potential  # noqa: E402

_specification = importlib.util.spec_from_file_location("solver_tests", SOLVER_TESTS / "conftest.py")
solver_tests = importlib.util.module_from_spec(_specification)
_specification.loader.exec_module(solver_tests)

RUNS = 3
EDGE = 0.053
KEPT = "WARNING: The working folder has not been deleted for debugging purposes: "


def run_solver(session):
    """Seconds from the press to the stored results and the unlocked window."""
    output = f"{SOLVER}/Output"
    before = session.ui.tree[output].id if output in session.ui.tree else None
    session.select(SOLVER)
    session.settle()
    start = time.perf_counter()
    session.press("GetDP/Solver/Run Solver")
    session.wait_until(lambda: output in session.ui.tree and session.ui.tree[output].id != before, seconds=1800,
                       what="the run to end")
    session.wait_until_unlocked()
    seconds = time.perf_counter() - start
    if "ERROR" in session.ui.output:
        raise RuntimeError(session.ui.output)
    inside = float(re.findall(r"Wall = ([0-9.]+)s", session.ui.output)[-1])
    return seconds, inside


PICTURES = [(f"{SOLVER}/Results/Potential/Volume", [{"Type": "2D Contour"}, {"Normal": "Z", "Center Z": 0.0}]),
            (f"{SOLVER}/Results/E-Field", [{"Type": "2D Arrows"}, {"Normal": "Z", "Center Z": 0.0}])]


def draw(session, name, settings):
    """Seconds from the request of a picture to its scene in the tree."""
    for values in settings:
        session.edit(name, values)
        session.settle()
    start = time.perf_counter()
    session.act("Model", "Model.Entities.RequestUpdateVisEntity", {"Model.Entity.ID": session.ui.tree[name].id})
    session.wait_until(lambda: session.ui.tree[name].members.get("Model.Entities.DataID"), what="the picture")
    return time.perf_counter() - start


def tetrahedra(mesh_file):
    """The number of 4-node tetrahedra of an MSH 2.2 file."""
    lines = mesh_file.read_text().splitlines()
    first = lines.index("$Elements") + 2
    return sum(1 for line in lines[first:lines.index("$EndElements")] if line.split()[1] == "4")


def peer_run(inputs, folder):
    """Seconds of one run of the GetDP program, with the service's command line, in a fresh copy of its inputs."""
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    for name in ("model.msh", "model.pro"):
        shutil.copy(inputs / name, folder / name)
    start = time.perf_counter()
    subprocess.run(["getdp", "model", "-solve", "EleSta_v", "-post", "Map"], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


with tempfile.TemporaryDirectory() as name:
    folder = Path(name)
    (folder / "installation").mkdir()
    with solver_tests.start_back_end(folder / "installation", probes=()) as back_end:
        back_end.set_services("Development", ["Model", "GeometryModelerService", "VolumeMesherService",
                                              "GetdpRunnerService", "VisualDataService"])
        with solver_tests.open_project(back_end) as session:
            conductor = ball(session, 1.0, "Materials/PEC")
            set_potential(session, conductor, 10.0)
            mesh(session, 3.0, EDGE)
            session.press("GetDP/Solver/Create Solver")
            session.settle()

            # A first run keeps its folder, which gives the peer the very files that the service writes.
            session.edit(SOLVER, {"Debug": True})
            session.settle()
            run_solver(session)
            kept = Path(session.ui.output.split(KEPT)[1].splitlines()[0])
            inputs = folder / "inputs"
            inputs.mkdir()
            for file in ("model.msh", "model.pro"):
                shutil.copy(kept / file, inputs / file)
            shutil.rmtree(kept)

            # Alternated, so that the load of the machine weighs on both alike.
            session.edit(SOLVER, {"Debug": False})
            session.settle()
            ours, peer = [], []
            for _ in range(RUNS):
                ours.append(run_solver(session))
                peer.append(peer_run(inputs, folder / "peer"))
            pictures = {name: draw(session, name, settings) for name, settings in PICTURES}
    cells = tetrahedra(inputs / "model.msh")

peer_median = statistics.median(peer)
ours_median = statistics.median(seconds for seconds, _ in ours)
inside_median = statistics.median(inside for _, inside in ours)
print(f"GetDP program alone: {cells} tetrahedra in {peer_median:.2f} s")
print(f"solver service from the button to the stored results: {ours_median:.2f} s, of which GetDP reports "
      f"{inside_median:.2f} s")
for name, seconds in pictures.items():
    print(f"picture {name.rpartition('/Results/')[2]}: {seconds:.2f} s")
print(f"run against GetDP alone: {ours_median / peer_median:.2f} (goal: at most 1.3)")
