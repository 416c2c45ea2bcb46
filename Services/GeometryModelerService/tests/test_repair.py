"""Moving, healing and removing faces keep bodies where they are and their faces named; coordinate systems align."""

import math

import pytest
from bravine_testing.host import wait_until
from headless.rubberbands import cuboid_points, sphere_points
from modelling import draw, edit, heal, measure

IDENTITY = [1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0]


def transform(session, name, translation=(0, 0, 0), axis=(0, 0, 0), angle=0.0, centre=(0, 0, 0)):
    session.select(name)
    session.press("Modeling/Modify/Transform")
    info = {"Translate X": translation[0], "Translate Y": translation[1], "Translate Z": translation[2],
            "Axis X": axis[0], "Axis Y": axis[1], "Axis Z": axis[2], "Angle": angle,
            "RotationCenter X": centre[0], "RotationCenter Y": centre[1], "RotationCenter Z": centre[2],
            "Active Coordinate Transform": IDENTITY}
    session.ui.questions.pick("TRANSFORM", info)


def test_moves_heals_and_face_removals_compose(session):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
    session.press("Modeling/Modify/Blend Edges")
    session.ui.questions.pick_edges(("Geometry/Cuboid", "f1;f3"))
    edit(session, "Geometry/Cuboid", {"Blend radius": "0.5"})
    blended = measure(session, "Geometry/Cuboid")

    transform(session, "Geometry/Cuboid", translation=(1, 0, 0))
    moved = measure(session, "Geometry/Cuboid")
    assert moved["Centroid"] == pytest.approx([blended["Centroid"][0] + 1, *blended["Centroid"][1:]])
    assert moved["FaceNames"] == blended["FaceNames"]

    heal(session, "Geometry/Cuboid")
    healed = measure(session, "Geometry/Cuboid")
    assert healed["Centroid"] == pytest.approx(moved["Centroid"]) and healed["Unnamed"] == 0

    # A quarter turn about z through the origin takes (x, y) to (-y, x).
    transform(session, "Geometry/Cuboid", axis=(0, 0, 1), angle=90)
    x, y, z = healed["Centroid"]
    assert measure(session, "Geometry/Cuboid")["Centroid"] == pytest.approx([-y, x, z])

    session.press("Modeling/Repair/Remove Faces")
    session.ui.questions.pick_faces(("Geometry/Cuboid", "f1:f3"))
    removed = measure(session, "Geometry/Cuboid")
    assert removed["Volume"] == pytest.approx(24) and removed["Unnamed"] == 0
    assert "f1:f3" not in removed["FaceNames"] and len(removed["FaceNames"]) == 6

    transform(session, "Geometry/Cuboid", translation=(0, 0, 2))
    assert measure(session, "Geometry/Cuboid")["Centroid"] == pytest.approx([-1.5, 2, 4])
    assert not session.ui.messages.errors


def test_healing_keeps_sound_solids_and_sews_loose_faces_into_one(session):
    draw(session, "Sphere", sphere_points(0, 0, 0, 1))
    session.execute_as_service("GeometryProbe", "Probe.AddLooseFaces", {"Name": "Geometry/Faces"})
    session.settle()
    assert measure(session, "Geometry/Faces")["Solids"] == 0

    heal(session, "Geometry/Sphere", "Geometry/Faces")
    sphere = measure(session, "Geometry/Sphere")
    assert sphere["Valid"] and sphere["Closed"] and sphere["Solids"] == 1
    assert sphere["Volume"] == pytest.approx(4 / 3 * math.pi, rel=1e-9)
    assert "Healing shape: Geometry/Sphere\n\t-shape is valid\n" in session.ui.output
    faces = measure(session, "Geometry/Faces")
    assert faces["Solids"] == 1 and faces["Closed"] and faces["Volume"] == pytest.approx(1.0, rel=1e-9)


def test_an_ambiguous_pick_of_a_split_face_is_refused(session):
    # Subtracting a bar through the middle of a box splits its top and bottom into pieces of one name each.
    draw(session, "Cuboid", cuboid_points(0, 3, 0, 1, 0, 1))
    draw(session, "Cuboid", cuboid_points(1, 2, -1, 2, -1, 2))
    session.select("Geometry/Cuboid")
    session.press("Modeling/Modify/Boolean Subtract")
    session.ui.questions.pick_shapes("Geometry/Cuboid_1")
    before = measure(session, "Geometry/Cuboid")
    assert before["Solids"] == 2 or before["Shells"] == 2

    # The pick point tells the two pieces of the face z = 1 apart; halfway between them it cannot.
    session.press("Modeling/Repair/Remove Faces")
    session.ui.questions.pick_faces(("Geometry/Cuboid", "A:f6", (1.5, 0.5, 1)))
    assert any("ambiguous" in error for error in session.ui.messages.errors)
    assert measure(session, "Geometry/Cuboid")["Brep"] == before["Brep"]


def test_a_local_coordinate_system_aligns_to_a_face_and_an_edge(session):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
    session.press("Modeling/Coordinate Systems/Create")
    session.select("Coordinate Systems/LCS")
    session.press("Modeling/Coordinate Systems/Activate")
    session.press("Modeling/Coordinate Systems/Align")
    session.ui.questions.pick_faces(("Geometry/Cuboid", "f6", (1, 1, 4)))
    session.ui.questions.pick_edges(("Geometry/Cuboid", "f2;f6", (2, 1, 4)))
    grid = session.properties_of("Coordinate Systems/LCS")
    assert [grid[f"Origin/{axis}"] for axis in "XYZ"] == ["1", "1.5", "4"]
    assert [grid[f"z-Axis/{axis}"] for axis in "XYZ"] == ["0", "0", "1"]
    assert [abs(float(grid[f"x-Axis/{axis}"])) for axis in "XYZ"] == [0, 1, 0]

    # A move of the system is given in its own axes: its z axis is the global one, its x axis runs along y.
    session.select("Coordinate Systems/LCS")
    session.press("Modeling/Modify/Transform")
    session.ui.questions.pick("TRANSFORM", {"Translate X": 0.0, "Translate Y": 0.0, "Translate Z": 2.0,
                                            "Active Coordinate Transform": IDENTITY})
    grid = session.properties_of("Coordinate Systems/LCS")
    assert [grid[f"Origin/{axis}"] for axis in "XYZ"] == ["1", "1.5", "6"]


def test_an_edge_along_the_face_normal_is_refused_in_either_sense(session):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
    session.press("Modeling/Coordinate Systems/Create")
    session.select("Coordinate Systems/LCS")
    session.press("Modeling/Coordinate Systems/Activate")
    def axes():
        grid = session.properties_of("Coordinate Systems/LCS")
        return [grid[f"{group}/{axis}"] for group in ("Origin", "x-Axis", "z-Axis") for axis in "XYZ"]

    before = axes()
    # The four edges that rise from the bottom to the top face; the edges run one way or the other along them.
    for count, (edge, x, y) in enumerate([("f1;f3", 0, 0), ("f1;f4", 0, 3), ("f2;f3", 2, 0), ("f2;f4", 2, 3)], 1):
        session.press("Modeling/Coordinate Systems/Align")
        session.ui.questions.pick_faces(("Geometry/Cuboid", "f6", (1, 1, 4)))
        session.ui.questions.pick_edges(("Geometry/Cuboid", edge, (x, y, 2)))
        session.wait_until(lambda: sum("parallel to the selected face normal" in error
                                       for error in session.ui.messages.errors) == count, what=f"the refusal of {edge}")
        assert axes() == before


def test_the_healing_settings_read_numbers_and_keep_their_values(session):
    session.press("Modeling/Repair/Heal")
    tool_bar = session.ui.tool_bar
    assert tool_bar["Healing/Settings/Column1/Tolerance"].text == "1e-06"
    assert not tool_bar.is_enabled("Healing/Operation/Perform")
    # What is shown reads back as the tolerance kept; six decimals showed 1e-7 as 0.000000.
    for text, shown, error in [("0.01", "0.01", False), ("1e-7", "1e-07", False), (" 0.5 ", "0.5", False),
                               ("abc", "0.5", True), ("0.5mm", "0.5", True)]:
        tool_bar.enter_text("Healing/Settings/Column1/Tolerance", text)
        session.settle()
        control = tool_bar["Healing/Settings/Column1/Tolerance"]
        assert (control.text, control.has_error) == (shown, error), text
    session.press("Healing/Settings/Column3/SewFaces")
    session.press("Healing/Operation/Close")
    assert "Healing/Settings/Reset" not in tool_bar

    session.press("Modeling/Repair/Heal")
    assert tool_bar["Healing/Settings/Column1/Tolerance"].text == "0.5"
    assert not tool_bar["Healing/Settings/Column3/SewFaces"].checked
    session.press("Healing/Settings/Reset")
    assert tool_bar["Healing/Settings/Column1/Tolerance"].text == "1e-06"
    assert tool_bar["Healing/Settings/Column3/SewFaces"].checked


def test_the_active_coordinate_system_is_known_again_in_a_new_session(account):
    with account.open_project(account.name) as session:
        session.press("Modeling/Coordinate Systems/Align")
        assert "The currently active coordinate system is the global system and cannot be modified." in session.ui.messages.errors
        session.press("Modeling/Coordinate Systems/Create")
        session.select("Coordinate Systems/LCS")
        session.press("Modeling/Coordinate Systems/Activate")
        session.save()
    wait_until(lambda: not account.is_open(account.name))
    with account.open_project(account.name) as session:
        session.press("Modeling/Coordinate Systems/Align")
        assert session.ui.questions.take("UI.VIEW.EnterEntitySelectionMode")["Model.Item.Selection.Action"] == "ALIGN_LCS_FACE"
        assert not session.ui.messages.errors
