"""A box and a sphere meshed on a Cartesian grid through a whole back end, from the press of "Update Cartesian Mesh"
to the stored mesh, once with a given number of steps along the diagonal and once with twice as many: eight times the
cells.

The goal: eight times the cells take at most ten times as long.

    PYTHONPATH=Tests/Support/python:Tests /usr/bin/python3 Benchmarks/mesh/cartesian.py
"""

import re
import statistics
import sys
import tempfile
import time
from pathlib import Path

from bravine_testing.back_end import BackEnd

sys.path.insert(0, str(Path(__file__).parents[2] / "Services" / "GeometryModelerService" / "tests"))
from headless.rubberbands import cuboid_points, sphere_points  # noqa: E402
from modelling import draw  # noqa: E402

RUNS = 3
STEPS = 200.0
MESH = "Meshes/Cartesian 1"


def cells(output):
    return int(re.findall(r"Number of mesh cells: ([\d.]+)", output)[-1].replace(".", ""))


def cartesian_run(back_end, run):
    """Seconds from the press to the unlocked window, and the cell count, for STEPS and for twice STEPS."""
    account = back_end.client().register(f"cartesian{run}", f"the-password-of-cartesian{run}")
    account.create_project(account.name, "Development")
    with account.open_project(account.name) as session:
        draw(session, "Cuboid", cuboid_points(0, 10, 0, 10, 0, 10))
        draw(session, "Sphere", sphere_points(20, 5, 5, 5))
        for name in ("Geometry/Cuboid", "Geometry/Sphere"):
            session.edit(name, {"Material": "Materials/Vacuum"})
            session.settle()
        session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
        session.settle()
        results = []
        for steps in (STEPS, 2 * STEPS):
            session.edit(MESH, {"Number of steps along diagonal": steps})
            session.settle()
            session.select(MESH)
            session.settle()
            before = len(session.ui.output)
            start = time.perf_counter()
            session.press("Mesh/Cartesian Mesh/Update Cartesian Mesh")
            session.wait_until(lambda: "total time" in session.ui.output[before:], what="the mesh run to end")
            session.wait_until_unlocked()
            results.append((time.perf_counter() - start, cells(session.ui.output[before:])))
        return results


def measure():
    """The figure's lines, the main ratio last."""
    with tempfile.TemporaryDirectory() as name:
        with BackEnd(Path(name) / "data") as back_end:
            back_end.set_services("Development", ["Model", "GeometryModelerService", "OrthoGridService"])
            runs = [cartesian_run(back_end, run) for run in range(RUNS)]
    coarse = statistics.median(run[0][0] for run in runs)
    fine = statistics.median(run[1][0] for run in runs)
    coarse_cells, fine_cells = runs[0][0][1], runs[0][1][1]
    return [
        f"Cartesian mesher from the button to the stored mesh: {coarse_cells} cells in {coarse:.2f} s",
        f"Cartesian mesher from the button to the stored mesh: {fine_cells} cells in {fine:.2f} s",
        f"cells: {fine_cells / coarse_cells:.2f} times as many",
        f"Cartesian time for eight times the cells: {fine / coarse:.2f} times as long (goal: at most 10)",
    ]


if __name__ == "__main__":
    for line in measure():
        print(line)
