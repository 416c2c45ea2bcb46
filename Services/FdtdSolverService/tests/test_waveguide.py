"""A WR-90 waveguide modelled, meshed and solved in a real session, with ports on picked faces, and its S-parameters
read back as the client's plot reads them."""

import cmath
import json
import math

MODELLER = "GeometryModelerService"
MESH = "Meshes/Cartesian 1"
SOLVER = "Solvers/OpenEMS1"
A, B, LENGTH = 0.02286, 0.01016, 0.06


def draw_cuboid(session, x0, x1, y0, y1, z0, z1):
    session.press("Modeling/Create/Cuboid")
    request = session.ui.questions.take("UI.VIEW.CreateRubberband")
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    points = [(i + 1, x, y, z0) for i, (x, y) in enumerate(corners)] + \
             [(i + 5, x, y, z1) for i, (x, y) in enumerate(corners)]
    document = json.dumps([{"ID": id, "U": u, "V": v, "W": w} for id, u, v, w in points])
    identity = [1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0]
    session.act(MODELLER, "Model.CreateGeometry.FromRubberbandData", {
        "View.Rubberband.Note": request["View.Rubberband.Note"], "View.Rubberband.PointDocument": document,
        "View.Rubberband.Transform": identity})
    session.settle()


def build_guide(session, solver_settings):
    """The guide's air inside a field-free mesh, whose metal is its walls, and a TE10 port on each end face."""
    draw_cuboid(session, 0, A, 0, B, 0, LENGTH)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
    session.settle()
    session.edit(MESH, {"Number of steps along diagonal": 130, "Maximum frequency": 12e9})
    session.press("OpenEMS/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Fmin": 8e9, "Fmax": 12e9, "Fsamples": 41, "Zmin": "PML_8", "Zmax": "PML_8",
                          "Max. timesteps": 20000, **solver_settings})
    for face in ("f5", "f6"):
        session.select(SOLVER)
        session.settle()
        session.press("OpenEMS/Ports/Add Waveguide Port")
        session.ui.questions.pick_faces(("Geometry/Cuboid", face))
        session.settle()


def run(session):
    before = len(session.ui.output)
    session.select(SOLVER)
    session.settle()
    session.press("OpenEMS/Solver/Run Solver")
    session.wait_until(lambda: "OpenEMS solver successfully completed" in session.ui.output[before:]
                       or "ERROR" in session.ui.output[before:], seconds=600, what="the run to end")
    session.wait_until(lambda: f"{SOLVER}/Results/Output" in session.ui.tree, seconds=120, what="the output")
    session.wait_until_unlocked()
    session.settle()
    return session.ui.output[before:]


def curve(session, plot, name):
    """The points of a curve as the client's plot of it would read them."""
    session.select(name)
    session.settle()
    shown = session.ui.views.plots[plot].curves[name]
    return session.execute("ProbeService", "Probe.ReadCurve", {"Curve": shown})["Data"]


def test_a_waveguide_transmits_all_with_the_closed_form_phase(session):
    build_guide(session, {"Ports": "1"})
    assert session.ui.tree.names(f"{SOLVER}/Ports") == [f"{SOLVER}/Ports/1", f"{SOLVER}/Ports/2"]
    output = run(session)
    assert "OpenEMS solver successfully completed" in output, output
    assert "Starting solver run 1 of 1: excitation port 1" in output

    plots = f"{SOLVER}/Results/1D Results"
    points = curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S2,1")
    assert len(points) == 41
    worst_magnitude = worst_phase = 0.0
    for point in points:
        frequency = point["Frequency"]
        s21 = complex(*point["Values"])
        k0 = 2 * math.pi * frequency / 299792458.0
        beta = math.sqrt(k0 ** 2 - (math.pi / A) ** 2)
        worst_magnitude = max(worst_magnitude, abs(abs(s21) - 1))
        worst_phase = max(worst_phase, abs(math.degrees(cmath.phase(s21 / cmath.exp(-1j * beta * LENGTH)))))
    print(f"WR-90 in a session: largest | |S21| - 1 | {worst_magnitude:.5f}, largest phase error {worst_phase:.3f} deg")
    assert worst_magnitude < 0.01 and worst_phase < 3.0
    assert len(curve(session, f"{plots}/Ports/Voltages", f"{plots}/Ports/Voltages/V1 (1)")) > 100
    assert f"{plots}/Ports/Impedances/Z2" in session.ui.tree
    assert not session.ui.messages.errors
