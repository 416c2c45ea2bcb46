"""The first example: a spherical capacitor, a charged ball inside a grounded sphere, built, meshed and solved with
GetDP through the real services, and its potential and field compared with the closed form

    phi(r) = V (1/r - 1/b) / (1/a - 1/b),    E(r) = V a b / ((b - a) r^2)  in volts per metre,

for a model drawn in metres and the same one drawn in millimetres. The potential is also drawn on the plane z = 0
and the field as arrows on it, as the client then shows them.
"""

import json

import gridfs
import numpy
from headless.replies import Refused
from headless.rubberbands import sphere_points

RADIUS = 1.0  # a, of the ball, in the model's unit
BOUNDARY = 3.0  # b, of the grounded sphere
VOLTS = 10.0
EDGE = 0.25  # the longest edge of the mesh, in the model's unit
SESSION_TYPE = "3D Simulation"
MESH = "Meshes/Tet 1"
SOLVER = "Solvers/GetDP1"
METRES = {"m": 1.0, "mm": 1e-3}


def _draw_ball(session, radius):
    """Presses the sphere's button and answers its rubberband with the centre and six points of its surface."""
    before = set(session.ui.tree.names("Geometry"))
    session.press("Modeling/Create/Sphere")
    session.ui.questions.answer_rubberband(sphere_points(0, 0, 0, radius))
    (name,) = set(session.ui.tree.names("Geometry")) - before
    return name


def build_and_solve(session, unit):
    """Draws, meshes and solves the capacitor in the project that the session has open."""
    session.edit("Units", {"Dimension": unit})
    session.settle()
    ball = _draw_ball(session, RADIUS)
    session.edit(ball, {"Material": "Materials/PEC"})
    session.settle()
    session.select(ball)
    session.press("GetDP/Sources/Define Electrostatic Potential")
    session.settle()
    session.edit(ball, {"Electrostatic Potential": VOLTS})
    session.settle()

    session.press("Mesh/Tet Mesh/Create Tet Mesh")
    session.settle()
    session.edit(MESH, {"Bounding sphere mode": "Absolute", "Bounding sphere radius": BOUNDARY,
                        "Bounding sphere material": "Materials/Vacuum", "Maximum edge length": EDGE,
                        "Number of steps per circle": 48})
    session.settle()

    session.press("GetDP/Solver/Create Solver")
    session.settle()
    session.select(SOLVER)
    session.settle()
    session.press("GetDP/Solver/Run Solver")
    session.wait_until(lambda: f"{SOLVER}/Output" in session.ui.tree, seconds=1800, what="the solver to end")
    session.wait_until(lambda: not session.ui.tool_bar.is_locked, what="the window to be unlocked")
    session.settle()
    errors = [line for line in session.ui.output.splitlines() if line.startswith("ERROR")]
    if errors:
        raise RuntimeError("\n".join(errors))


def draw_pictures(session):
    """The potential on the plane z = 0 and the field as arrows on it. Returns the range of each colour scale."""
    ranges = {}
    for name, settings in ((f"{SOLVER}/Results/Potential/Volume", {"Normal": "Z", "Center Z": 0.0}),
                           (f"{SOLVER}/Results/E-Field", {"Normal": "Z", "Center Z": 0.0, "Max. Arrows": 400})):
        session.edit(name, {"Type": "2D Contour" if name.endswith("Volume") else "2D Arrows"})
        session.settle()
        session.edit(name, settings)
        session.settle()
        session.act("Model", "Model.Entities.RequestUpdateVisEntity", {"Model.Entity.ID": session.ui.tree[name].id})
        session.settle()
        node = session.ui.tree[name]
        if not node.members.get("Model.Entities.DataID"):
            raise RuntimeError(f"No picture was made of {name}: {session.ui.output}")
        ramp = json.loads(node.members["Model.Entities.ColorRamp"])
        ranges[name] = (ramp["Values"][0], ramp["Values"][-1], ramp["Label"])
    return ranges


class _StoredResults:
    """Reads results as the services have stored them in the project's collection."""

    def __init__(self, session):
        self.client = session.account.database()
        self.database = self.client.Projects
        self.collection = self.database[session.collection]
        self.files = gridfs.GridFSBucket(self.database, bucket_name=session.collection)
        self.session = session

    def document(self, id, version):
        return self.collection.find_one({"EntityID": _signed(id), "Version": _signed(version)})

    def part(self, owner, name, kind):
        """The values of a binary part that the owner refers to, or an empty array."""
        if not owner.get(name + "ID"):
            return numpy.array([], dtype=kind)
        binary = self.document(owner[name + "ID"], owner[name + "Version"])
        data = self.files.open_download_stream(binary["file"]).read() if "file" in binary else binary["data"]
        return numpy.frombuffer(bytes(data), dtype=kind)

    def result(self, name):
        """The node coordinates, the cells and the data document of a visualisation."""
        # As the user's client knows it from its project tree.
        item = self.session.ui.tree[name]
        visualisation = self.document(item.id, item.version)
        mesh = self.document(visualisation["meshID"], visualisation["meshVersion"])
        points = numpy.stack([self.part(mesh, f"{axis}CoordData", "<f8") for axis in "xyz"], axis=1)
        records = self.part(mesh, "cellData", "<i4")
        cells = records.reshape(-1, records[0] + 2)[:, 1:-1]
        return points, cells, self.document(visualisation["sourceID"], visualisation["sourceVersion"])

    def close(self):
        self.client.close()


def _signed(value):
    """IDs are stored as signed 64-bit numbers."""
    return value - (1 << 64) if value >= 1 << 63 else value


def compare(session, unit):
    """The stored potential and field against the closed form: a table by radius and the largest deviations."""
    stored = _StoredResults(session)
    try:
        points, _, potential = stored.result(f"{SOLVER}/Results/Potential/Volume")
        values = stored.part(potential, "pointScalar", "<f4").astype(float)
        centres_points, cells, field = stored.result(f"{SOLVER}/Results/E-Field")
        vectors = stored.part(field, "cellVector", "<f4").astype(float).reshape(-1, 3)
    finally:
        stored.close()

    a, b = RADIUS, BOUNDARY
    r = numpy.linalg.norm(points, axis=1)
    exact = VOLTS * (1 / r - 1 / b) / (1 / a - 1 / b)
    centres = centres_points[cells].mean(axis=1)
    rc = numpy.linalg.norm(centres, axis=1)
    radial = (vectors * centres).sum(axis=1) / rc
    exact_field = VOLTS * a * b / ((b - a) * rc ** 2) / METRES[unit]

    rows = []
    for low in numpy.arange(a, b, (b - a) / 8):
        high = low + (b - a) / 8
        nodes = (r >= low) & (r < high)
        inside = (rc >= low) & (rc < high)
        middle = (low + high) / 2
        rows.append((middle, values[nodes].mean(), (VOLTS * (1 / r[nodes] - 1 / b) / (1 / a - 1 / b)).mean(),
                     radial[inside].mean(), exact_field[inside].mean()))
    return {
        "unit": unit,
        "nodes": len(values),
        "cells": len(vectors),
        "rows": rows,
        "potential_error": numpy.abs(values - exact).max() / VOLTS,
        "field_error": abs(numpy.mean(radial) / numpy.mean(exact_field) - 1),
    }


def report(result, write=print):
    unit = result["unit"]
    write(f"Model in {unit}: {result['nodes']} nodes, {result['cells']} tetrahedra")
    write(f"  {'r / ' + unit:>8}  {'phi / V':>9}  {'closed form':>11}  {'E_r / (V/m)':>13}  {'closed form':>13}")
    for middle, phi, phi_exact, field, field_exact in result["rows"]:
        write(f"  {middle:8.3f}  {phi:9.4f}  {phi_exact:11.4f}  {field:13.6g}  {field_exact:13.6g}")
    write(f"  largest deviation of the potential: {100 * result['potential_error']:.2f} % of the applied voltage")
    write(f"  mean radial field against the closed form: {100 * result['field_error']:.2f} % off")


def solve_example(account, project, unit, write=print):
    """Creates the project, builds and solves the capacitor in it, draws its pictures and compares the results. The
    project stays."""
    account.create_project(project, SESSION_TYPE)
    with account.open_project(project) as session:
        write(f"Building, meshing and solving {project!r} ...")
        build_and_solve(session, unit)
        ranges = draw_pictures(session)
        result = compare(session, unit)
        session.save()
    report(result, write)
    for name, (low, high, label) in ranges.items():
        write(f"  picture {name}: colours from {low:.4g} to {high:.4g} {label}")
    result["pictures"] = ranges
    return result


def free_name(account, name):
    """The name, or with the first number after it that no project of the account has."""
    for candidate in [name, *(f"{name} {n}" for n in range(2, 1000))]:
        try:
            account.project(candidate)
        except (Refused, ValueError):
            return candidate
    raise RuntimeError(f"No free name for {name!r}")


def run(account, write=print):
    """The capacitor in metres and in millimetres, each in a project of its own."""
    results = []
    for unit in METRES:
        project = free_name(account, f"Spherical capacitor ({unit})")
        results.append((project, solve_example(account, project, unit, write)))
    return results

