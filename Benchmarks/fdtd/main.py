"""A WR-90 guide of about 600,000 cells solved by openEMS in 4000 time steps: through a whole back end, from the press of "Run Solver"
to the stored results with the window unlocked, against the script that the service generated (kept with "Debug")
run by hand with the same Python.

The goal: at most 1.2 times as long as the script by hand.
"""

import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from bravine_testing.back_end import BackEnd

sys.path.insert(0, str(Path(__file__).parents[2] / "Services" / "FdtdSolverService" / "tests"))
from fdtd_session import MESH, SOLVER, draw_cuboid  # noqa: E402

RUNS = 3
STEPS = 300
# openEMS tests its end criterion only at its status lines, seconds apart, so a run that ends on energy would end at
# a time that depends on the machine's load. A fixed number of time steps makes both runs do the same work.
TIMESTEPS = 4000
A, B, LENGTH = 0.02286, 0.01016, 0.1


def engine_seconds(output):
    """What openEMS reports for its time steps alone, which shows how busy the machine was."""
    return float(re.search(r"Time for \d+ iterations with [\d.]+ cells : ([\d.]+) sec", output).group(1))


def prepare(session):
    """The guide, its mesh brought up to date beforehand, and a solver that keeps its working folder."""
    draw_cuboid(session, 0, A, 0, B, 0, LENGTH)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
    session.settle()
    session.edit(MESH, {"Number of steps along diagonal": STEPS, "Maximum frequency": 12e9})
    session.select(MESH)
    session.settle()
    session.press("Mesh/Cartesian Mesh/Update Cartesian Mesh")
    session.wait_until(lambda: "total time" in session.ui.output, seconds=300, what="the mesh")
    session.press("OpenEMS/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Fmin": 8e9, "Fmax": 12e9, "Fsamples": 201, "Zmin": "PML_8", "Zmax": "PML_8",
                          "Ports": "1", "Debug": True, "Max. timesteps": TIMESTEPS,
                          "Energy stop level": 1e-12})
    for face in ("f5", "f6"):
        session.select(SOLVER)
        session.settle()
        session.press("OpenEMS/Ports/Add Waveguide Port")
        session.ui.questions.pick_faces(("Geometry/Cuboid", face))
        session.settle()


def our_run(session):
    """Seconds from the press to the unlocked window with the stored output, and the kept working folder."""
    session.select(SOLVER)
    session.settle()
    before = len(session.ui.output)
    start = time.perf_counter()
    session.press("OpenEMS/Solver/Run Solver")
    session.wait_until(lambda: f"{SOLVER}/Results/Output" in session.ui.tree, seconds=1800, what="the run")
    session.wait_until_unlocked()
    seconds = time.perf_counter() - start
    output = session.ui.output[before:]
    assert "OpenEMS solver successfully completed" in output, output
    folder = re.search(r"not been deleted for debugging purposes: (\S+)", output).group(1)
    cells = re.search(r"--> (\d+) FDTD cells", output).group(1)
    return seconds, Path(folder), int(cells), engine_seconds(output)


def peer_run(folder):
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/python3", str(folder / "input.py")], cwd=folder, check=True, capture_output=True,
                          text=True)
    return time.perf_counter() - start, engine_seconds(done.stdout)


with tempfile.TemporaryDirectory() as name:
    with BackEnd(Path(name) / "data") as back_end:
        back_end.set_services("Development", ["Model", "GeometryModelerService", "OrthoGridService",
                                              "FdtdSolverService"])
        ours, peer, our_engine, peer_engine = [], [], [], []
        for run in range(RUNS):
            account = back_end.client().register(f"fdtd{run}", f"the-password-of-fdtd{run}")
            account.create_project(account.name, "Development")
            with account.open_project(account.name) as session:
                prepare(session)
                seconds, folder, cells, engine = our_run(session)
            ours.append(seconds)
            our_engine.append(engine)
            seconds, engine = peer_run(folder)
            peer.append(seconds)
            peer_engine.append(engine)
            shutil.rmtree(folder)

ours_median = statistics.median(ours)
peer_median = statistics.median(peer)
print(f"generated script by hand: {cells} cells in {peer_median:.1f} s, "
      f"of which openEMS's time steps {statistics.median(peer_engine):.1f} s")
print(f"service from the button to the stored results: {ours_median:.1f} s, "
      f"of which openEMS's time steps {statistics.median(our_engine):.1f} s")
# On a shared machine openEMS's own time steps vary most; what the service adds is the time outside them.
around = statistics.median(o - e for o, e in zip(ours, our_engine))
peer_around = statistics.median(p - e for p, e in zip(peer, peer_engine))
print(f"outside openEMS's time steps: service {around:.1f} s, script by hand {peer_around:.1f} s")
print(f"time against the script by hand: {ours_median / peer_median:.2f} (goal: at most 1.2)")
