"""Primitives drawn with rubberbands are stored as solids of their closed-form volumes, where they were drawn."""

import json
import math

import pytest
from headless.rubberbands import (cone_points, cuboid_points, cylinder_points, placement, pyramid_points, sphere_points,
                                  torus_points)
from modelling import MODELLER, draw, measure

PI = math.pi

# (kind, points, volume, centroid in the drawing plane, face count)
PRIMITIVES = [
    ("Cuboid", cuboid_points(0, 2, 0, 3, 0, 4), 24.0, (1, 1.5, 2), 6),
    ("Cuboid", cuboid_points(0, 2, 0, 3, 0, -4), 24.0, (1, 1.5, -2), 6),
    ("Cylinder", cylinder_points(1, 1, 0, 3, 2), PI * 4 * 3, (1, 1, 1.5), 3),
    ("Cylinder", cylinder_points(1, 1, 0, -3, 2), PI * 4 * 3, (1, 1, -1.5), 3),
    ("Sphere", sphere_points(1, 2, 3, 1.5), 4 / 3 * PI * 1.5 ** 3, (1, 2, 3), 1),
    ("Torus", torus_points(0, 0, 1, 3, 1), 2 * PI ** 2 * 3 * 1, (0, 0, 1), 1),
    ("Cone", cone_points(0, 0, 0, 3, 2, 1), PI * 3 / 3 * (4 + 2 + 1), (0, 0, 3 * (4 + 4 + 3) / (4 * 7)), 3),
    ("Cone", cone_points(0, 0, 0, -3, 2, 0), PI * 3 / 3 * 4, (0, 0, -0.75), 2),
    ("Cone", cone_points(0, 0, 0, 3, 2, 2), PI * 4 * 3, (0, 0, 1.5), 3),
    ("Pyramid", pyramid_points(0, 2, 0, 4, 0, 3), 2 * 4 * 3 / 3, (1, 2, 0.75), 5),
    ("Pyramid", pyramid_points(0, 2, 0, 4, 0, -3), 2 * 4 * 3 / 3, (1, 2, -0.75), 5),
]


def to_model(point, origin, angle):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    x, y, z = point
    return (c * x - s * y + origin[0], s * x + c * y + origin[1], z + origin[2])


@pytest.mark.parametrize("origin, angle", [((0, 0, 0), 0), ((5, -2, 1), 30)])
def test_each_primitive_has_its_closed_form_volume_where_it_was_drawn(session, origin, angle):
    drawn = {}
    for kind, points, volume, centroid, faces in PRIMITIVES:
        draw(session, kind, points, placement(origin, angle))
        count = drawn[kind] = drawn.get(kind, -1) + 1
        name = f"Geometry/{kind}" + (f"_{count}" if count else "")
        shape = measure(session, name)
        assert shape["Volume"] == pytest.approx(volume, rel=1e-9), name
        assert shape["Centroid"] == pytest.approx(to_model(centroid, origin, angle), abs=1e-9), name
        assert shape["Valid"] and shape["Closed"] and shape["Solids"] == 1, name
        assert shape["Faces"] == faces and shape["Unnamed"] == 0, name
        assert shape["FacetVolume"] == pytest.approx(volume, rel=2e-2), name
    assert not session.ui.messages.errors


def test_a_drawing_that_is_broken_creates_nothing_and_says_why(session):
    before = session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Geometry", "Recursive": True})
    cases = [
        ("Cuboid", cuboid_points(0, 1, 0, 1, 0, 1)[:4], "Modeling: Not all required points were provided"),
        ("Sphere", sphere_points(0, 0, 0, 1)[:6], "Invalid number of points received for creating a sphere from json."),
    ]
    for kind, points, warning in cases:
        draw(session, kind, points)
        assert warning in session.ui.output
    session.press("Modeling/Create/Cylinder")
    request = session.ui.questions.take("UI.VIEW.CreateRubberband")
    points = [{"ID": id, "U": u, "V": v, "W": w} for id, u, v, w in cylinder_points(0, 0, 0, 1, 1)[:9]]
    del points[1]["V"]
    session.act(MODELLER, "Model.CreateGeometry.FromRubberbandData", {
        "View.Rubberband.Note": request["View.Rubberband.Note"], "View.Rubberband.PointDocument": json.dumps(points),
        "View.Rubberband.Transform": placement()})
    assert 'Cylinder json document is broken: Member "V" is missing' in session.ui.output
    after = session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Geometry", "Recursive": True})
    assert after == before

    # A flat drawing is no failure: the body keeps its parameters, without a shape.
    draw(session, "Cuboid", cuboid_points(0, 1, 0, 0, 0, 1))
    assert measure(session, "Geometry/Cuboid")["Faces"] == 0
    assert session.properties_of("Geometry/Cuboid")["Ymax"] == "0"
    assert not session.ui.tool_bar.is_locked


def test_the_buttons_follow_the_selection(session):
    tool_bar = session.ui.tool_bar
    modify = ["Modeling/Modify/Boolean Add", "Modeling/Modify/Boolean Subtract", "Modeling/Modify/Boolean Intersect",
              "Modeling/Modify/Transform"]
    assert not any(tool_bar.is_enabled(button) for button in modify + ["Modeling/Coordinate Systems/Activate"])
    draw(session, "Cuboid", cuboid_points(0, 1, 0, 1, 0, 1))
    draw(session, "Sphere", sphere_points(3, 0, 0, 1))
    session.select("Geometry/Cuboid")
    assert all(tool_bar.is_enabled(button) for button in modify + ["Modeling/Coordinate Systems/Activate"])
    session.select("Geometry/Cuboid", "Geometry/Sphere")
    assert not tool_bar.is_enabled("Modeling/Coordinate Systems/Activate")
    session.press("Modeling/Modify/Boolean Add")
    assert "Please select one (and only one) geometry object before entering the boolean add mode" in session.ui.messages.errors


def test_new_shapes_take_the_colour_of_the_settings(session):
    properties = session.ui.properties
    settings = lambda: properties.settings[session.ids[MODELLER]]
    draw(session, "Cuboid", cuboid_points(0, 1, 0, 1, 0, 1))
    assert measure(session, "Geometry/Cuboid")["Color"] == pytest.approx([153 / 255, 153 / 255, 242 / 255])

    assert settings().is_hidden("Geometry/New Geometry Name")
    properties.change_setting(MODELLER, "Geometry/Geometry Naming Mode", "Custom")
    assert not settings().is_hidden("Geometry/New Geometry Name")
    properties.change_setting(MODELLER, "Geometry/Default Geometry Color", {"r": 51, "g": 102, "b": 153, "a": 255})
    draw(session, "Sphere", sphere_points(3, 0, 0, 1))
    assert measure(session, "Geometry/Sphere")["Color"] == pytest.approx([0.2, 0.4, 0.6], abs=1 / 255)


def test_a_primitive_drawn_in_a_turned_plane_is_rebuilt_in_that_plane(session):
    origin, angle = (5, -2, 1), 30
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4), placement(origin, angle))
    session.edit("Geometry/Cuboid", {"Xmax": "4"})
    session.settle()
    shape = measure(session, "Geometry/Cuboid")
    assert shape["Volume"] == pytest.approx(48)
    assert shape["Centroid"] == pytest.approx(to_model((2, 1.5, 2), origin, angle), abs=1e-9)
    assert shape["Unnamed"] == 0

    # Xmax typed equal to Xmin leaves the body without a shape, which is told at once; a later value brings it back.
    session.edit("Geometry/Cuboid", {"Xmax": "0"})
    session.settle()
    assert measure(session, "Geometry/Cuboid")["Faces"] == 0
    assert "WARNING: Geometry/Cuboid has no volume with these values" in session.ui.output
    session.edit("Geometry/Cuboid", {"Xmax": "4"})
    session.settle()
    assert measure(session, "Geometry/Cuboid")["Volume"] == pytest.approx(48)


@pytest.mark.parametrize("kind, points, values, reason", [
    ("Sphere", sphere_points(0, 0, 0, 1), {"Radius": "-1"}, 'a negative "Radius" of -1'),
    ("Sphere", sphere_points(0, 0, 0, 1), {"Radius": "0"}, 'a "Radius" of 0'),
    ("Cuboid", cuboid_points(0, 2, 0, 3, 0, 4), {"Zmax": "1e-300"}, '"Zmax" 1e-300 less than 1e-07 above "Zmin" 0'),
    ("Cylinder", cylinder_points(1, 1, 0, 3, 2), {"ZMax": "0"}, '"ZMax" 0 equal to "ZMin" 0'),
    ("Torus", torus_points(0, 0, 1, 3, 1), {"Pipe radius": "4"},
     'a "Pipe radius" above the "Distance center to pipe center"'),
    ("Cone", cone_points(0, 0, 0, 3, 2, 1), {"BottomRadius": "-2"}, 'a negative "BottomRadius" of -2'),
])
def test_a_body_that_its_values_leave_without_a_solid_is_told_which_value_does(session, kind, points, values, reason):
    draw(session, kind, points)
    session.edit(f"Geometry/{kind}", values)
    session.settle()
    assert measure(session, f"Geometry/{kind}")["Faces"] == 0
    assert (f"WARNING: Geometry/{kind} has no volume with these values ({reason}), and is kept without a shape."
            in session.ui.output), session.ui.output[-600:]
