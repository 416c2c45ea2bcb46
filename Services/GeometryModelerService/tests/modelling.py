"""What the tests of the modeller do as its user: draw, pick, edit, and measure the stored shapes."""

from headless.rubberbands import IDENTITY

MODELLER = "GeometryModelerService"


def measure(session, name):
    """The shape of a body as the probe reads it from the database."""
    return session.execute_as_service("GeometryProbe", "Probe.Measure", {"Name": name})


def draw(session, kind, points, transform=None):
    """Presses the primitive's button and answers its rubberband with the points, each (ID, u, v, w)."""
    session.press(f"Modeling/Create/{kind}")
    request = session.ui.questions.answer_rubberband(points, transform or IDENTITY)
    assert request["View.Rubberband.Note"] == f"{MODELLER}.{kind}"


def edit(session, name, values):
    session.edit(name, values)
    session.settle()


def heal(session, *names):
    """Heals the bodies with the healing command's current settings."""
    session.select(*names)
    session.press("Modeling/Repair/Heal")
    session.press("Healing/Operation/Perform")
    session.wait_for_output("Shape healing completed.")
    session.wait_until_unlocked()
    session.press("Healing/Operation/Close")
