"""Blends, Booleans and their rebuilding when what they are made of changes, with undo."""

import math

import pytest
from bravine_testing.host import wait_until
from headless.rubberbands import cuboid_points, cylinder_points
from modelling import draw, edit, measure

PI = math.pi


def blend_loss(radius, length):
    return (1 - PI / 4) * radius ** 2 * length


def test_a_chain_of_operations_follows_its_parameters_and_undo_restores_it(session):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
    draw(session, "Cylinder", cylinder_points(1, 1.5, -1, 6, 0.5))

    # The edge between the faces x = 0 and y = 0 runs along z.
    session.press("Modeling/Modify/Blend Edges")
    session.ui.questions.pick_edges(("Geometry/Cuboid", "f1;f3"))
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(24)
    edit(session, "Geometry/Cuboid", {"Blend radius": "0.5"})
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(24 - blend_loss(0.5, 4), rel=1e-6)

    session.select("Geometry/Cuboid")
    session.press("Modeling/Modify/Boolean Subtract")
    session.ui.questions.pick_shapes("Geometry/Cylinder")
    subtracted = 24 - blend_loss(0.5, 4) - PI * 0.25 * 4
    shape = measure(session, "Geometry/Cuboid")
    assert shape["Volume"] == pytest.approx(subtracted, rel=1e-6)
    assert shape["Unnamed"] == 0 and "A:f1:f3" in shape["FaceNames"] and "B:f1" in shape["FaceNames"]

    # Both levels are rebuilt: the blend on the cuboid, then the subtraction from the blend.
    edit(session, "Geometry/Cuboid/Cuboid/Cuboid", {"Zmax": "5"})
    longer = 30 - blend_loss(0.5, 5) - PI * 0.25 * 5
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(longer, rel=1e-6)
    edit(session, "Geometry/Cuboid/Cuboid", {"Blend radius": "0.8"})
    wider = 30 - blend_loss(0.8, 5) - PI * 0.25 * 5
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(wider, rel=1e-6)

    session.press("Model/Edit/Undo")
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(longer, rel=1e-6)
    assert not session.ui.messages.errors


def test_a_chamfer_cuts_its_triangular_prism_from_the_edge(session):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
    session.press("Modeling/Modify/Chamfer Edges")
    session.ui.questions.pick_edges(("Geometry/Cuboid", "f1;f3"))
    grid = session.properties_of("Geometry/Cuboid")
    assert grid["Chamfer width"] == "0.000000" and grid["Number of edges"] == 1 and grid["Edge name (1)"] == "f1;f3"
    edit(session, "Geometry/Cuboid", {"Chamfer width": "0.5"})
    shape = measure(session, "Geometry/Cuboid")
    assert shape["Volume"] == pytest.approx(24 - 0.5 ** 2 / 2 * 4, rel=1e-9)
    assert "f1:f3" in shape["FaceNames"] and shape["Unnamed"] == 0
    edit(session, "Geometry/Cuboid", {"Active": False})
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(24)


@pytest.mark.parametrize("button, volume", [("Boolean Add", 8 + 8 - 1), ("Boolean Subtract", 8 - 1),
                                            ("Boolean Intersect", 1)])
def test_the_boolean_operations_of_two_overlapping_cubes(session, button, volume):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 2, 0, 2))
    draw(session, "Cuboid", cuboid_points(1, 3, 1, 3, 1, 3))
    session.select("Geometry/Cuboid")
    session.press(f"Modeling/Modify/{button}")
    session.ui.questions.pick_shapes("Geometry/Cuboid_1")
    shape = measure(session, "Geometry/Cuboid")
    assert shape["Volume"] == pytest.approx(volume, rel=1e-9)
    assert shape["Valid"] and shape["Unnamed"] == 0
    assert session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Geometry/Cuboid", "Recursive": False})["BaseTypes.List"] == [
        "Geometry/Cuboid/Cuboid", "Geometry/Cuboid/Cuboid_1"]


def test_a_tool_of_the_base_shapes_short_name_stays_apart_from_it(session):
    draw(session, "Cuboid", cuboid_points(0, 4, 0, 4, 0, 4))
    session.press("Model/Create/Create Group")
    # New shapes go into the group that was chosen last.
    draw(session, "Cuboid", cuboid_points(0, 1, 0, 1, 0, 1))
    assert "Geometry/group1/Cuboid" in session.ui.tree
    session.select("Geometry/Cuboid")
    session.press("Modeling/Modify/Boolean Subtract")
    session.ui.questions.pick_shapes("Geometry/group1/Cuboid")
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(64 - 1)

    # Growing the base is rebuilt with the base and the tool, each found under its own name.
    edit(session, "Geometry/Cuboid/Cuboid", {"Xmax": "5"})
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(80 - 1)
    assert measure(session, "Geometry/Cuboid/Cuboid_1")["Volume"] == pytest.approx(1)


def test_an_impossible_blend_says_so_and_changes_no_shape(session):
    draw(session, "Cuboid", cuboid_points(0, 1, 0, 1, 0, 1))
    session.press("Modeling/Modify/Blend Edges")
    session.ui.questions.pick_edges(("Geometry/Cuboid", "f1;f3"))
    edit(session, "Geometry/Cuboid", {"Blend radius": "0.2"})
    before = measure(session, "Geometry/Cuboid")
    edit(session, "Geometry/Cuboid", {"Blend radius": "5"})
    assert any("blend edges operation has failed for shape: Geometry/Cuboid" in error for error in session.ui.messages.errors)
    assert measure(session, "Geometry/Cuboid")["Brep"] == before["Brep"]
    assert not session.ui.tool_bar.is_locked


def test_face_names_survive_storing_and_a_new_session(account):
    with account.open_project(account.name) as session:
        draw(session, "Cuboid", cuboid_points(0, 2, 0, 2, 0, 2))
        draw(session, "Cuboid", cuboid_points(1, 3, 1, 3, 1, 3))
        session.select("Geometry/Cuboid")
        session.press("Modeling/Modify/Boolean Add")
        session.ui.questions.pick_shapes("Geometry/Cuboid_1")
        names = measure(session, "Geometry/Cuboid")["FaceNames"]
        session.save()
    assert len(names) == 12 and all(name.startswith(("A:f", "B:f")) for name in names)

    wait_until(lambda: not account.is_open(account.name))
    with account.open_project(account.name) as session:
        assert measure(session, "Geometry/Cuboid")["FaceNames"] == names
        # The modeller of the new session rebuilds the operation with them.
        edit(session, "Geometry/Cuboid/Cuboid", {"Xmin": "-1"})
        assert measure(session, "Geometry/Cuboid")["FaceNames"] == names


@pytest.mark.parametrize("button", ["Boolean Add", "Boolean Subtract", "Boolean Intersect"])
def test_a_failed_boolean_step_stores_nothing_and_names_the_tool(session, button):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 2, 0, 2))
    draw(session, "Cuboid", cuboid_points(0, 1, 0, 0, 0, 1))  # flat: a body without a shape
    before = session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Geometry", "Recursive": True})
    session.select("Geometry/Cuboid")
    session.press(f"Modeling/Modify/{button}")
    session.ui.questions.pick_shapes("Geometry/Cuboid_1")
    assert any("has failed for the tool Geometry/Cuboid_1" in error for error in session.ui.messages.errors)
    assert session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Geometry", "Recursive": True}) == before
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(8)
