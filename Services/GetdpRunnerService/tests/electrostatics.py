"""What the solver's tests do as its user: draw balls, mesh them, define potentials, run the solver and read results."""

import sys
from pathlib import Path

import numpy

sys.path.insert(0, str(Path(__file__).parents[2] / "GeometryModelerService" / "tests"))
from headless.rubberbands import sphere_points  # noqa: E402
from modelling import draw  # noqa: E402

MESH = "Meshes/Tet 1"
SOLVER = "Solvers/GetDP1"


def body(session, kind, points, material, priority=0.0, transform=None):
    """A primitive drawn in the plane of the transform, named Geometry/<kind>, Geometry/<kind>_1, ... in drawing order."""
    before = set(session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Geometry", "Recursive": False})["BaseTypes.List"])
    draw(session, kind, points, transform)
    (name,) = set(session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Geometry", "Recursive": False})["BaseTypes.List"]) - before
    session.edit(name, {"Material": material, "Mesh priority": priority})
    session.settle()
    return name


def ball(session, radius, material, priority=0.0, transform=None):
    """A ball about the origin of the drawing plane, named Geometry/Sphere, Geometry/Sphere_1, ... in drawing order."""
    return body(session, "Sphere", sphere_points(0, 0, 0, radius), material, priority, transform)


def surface_potentials(session, name, solver=SOLVER):
    """The node potentials of the surface result of the body of that name."""
    reply = session.execute_as_service("ResultProbe", "Probe.Result",
                                       {"Name": f"{solver}/Results/Potential/Surface/{name.rpartition('/')[2]}"})
    return numpy.array(reply["PointScalars"])


def set_potential(session, name, volts, page="GetDP"):
    session.select(name)
    session.press(f"{page}/Sources/Define Electrostatic Potential")
    session.settle()
    session.edit(name, {"Electrostatic Potential": volts})
    session.settle()


def mesh(session, bounding_radius, edge):
    session.press("Mesh/Tet Mesh/Create Tet Mesh")
    session.settle()
    session.edit(MESH, {"Bounding sphere mode": "Absolute", "Bounding sphere radius": bounding_radius,
                        "Bounding sphere material": "Materials/Air", "Maximum edge length": edge,
                        "Number of steps per circle": 48})
    session.settle()


def solve(session, solver=SOLVER, page="GetDP", create=True):
    if create:
        session.press(f"{page}/Solver/Create Solver")
        session.settle()
    # A solver that ran before keeps its output until this run's output takes its place.
    tree = session.ui.tree

    def output():
        node = tree[f"{solver}/Output"] if f"{solver}/Output" in tree else None
        return node and (node.id, node.version)

    before = output(), len(session.ui.output)
    session.select(solver)
    session.settle()
    session.press(f"{page}/Solver/Run Solver")
    session.wait_until(lambda: "solver started" in session.ui.output[before[1]:], what="the run to start")
    session.wait_until(lambda: output() and output() != before[0], seconds=600, what="the run to end")
    session.wait_until_unlocked()
    session.settle()


def result(session, name):
    reply = session.execute_as_service("ResultProbe", "Probe.Result", {"Name": name})
    points = numpy.array(reply["Points"]).reshape(-1, 3)
    cells = numpy.array(reply["Cells"], dtype=int)
    return reply, points, cells


def node_potentials(session, solver=SOLVER):
    reply, points, _ = result(session, f"{solver}/Results/Potential/Volume")
    return reply, points, numpy.array(reply["PointScalars"])


def cell_fields(session, solver=SOLVER):
    """The centres of the cells and their field vectors."""
    reply, points, cells = result(session, f"{solver}/Results/E-Field")
    centres = points[cells.reshape(-1, 4)].mean(axis=1)
    return reply, centres, numpy.array(reply["CellVectors"]).reshape(-1, 3)
