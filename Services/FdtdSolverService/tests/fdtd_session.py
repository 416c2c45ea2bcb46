"""What the solver's tests do as its user: draw boxes, mesh them, set up solvers, run them and read their curves."""

from headless.rubberbands import cuboid_points

MESH = "Meshes/Cartesian 1"
SOLVER = "Solvers/OpenEMS1"


def draw_cuboid(session, x0, x1, y0, y1, z0, z1):
    session.press("Modeling/Create/Cuboid")
    session.ui.questions.answer_rubberband(cuboid_points(x0, x1, y0, y1, z0, z1))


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
    return session.execute_as_service("ProbeService", "Probe.ReadCurve", {"Curve": shown})["Data"]




def scene(session, name):
    """Has the visual data service draw the result, as the client asks when it is switched on, and reads it back."""
    session.act("Model", "Model.Entities.RequestUpdateVisEntity", {"Model.Entity.ID": session.ui.tree[name].id})
    session.settle()
    return session.execute_as_service("SceneProbe", "Probe.Scene", {"Name": name})
