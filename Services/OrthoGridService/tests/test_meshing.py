"""Cartesian meshes built in a real session from shapes drawn with the modeller, and read back from the database."""

import math

import pytest
from headless.replies import Refused
from headless.rubberbands import cuboid_points, sphere_points

MESHER = "OrthoGridService"
MESH = "Meshes/Cartesian 1"
UP_TO_DATE = "The mesh is already up-to-date."


def draw_cuboid(session, x0, x1, y0, y1, z0, z1):
    session.press("Modeling/Create/Cuboid")
    session.ui.questions.answer_rubberband(cuboid_points(x0, x1, y0, y1, z0, z1))


def draw_sphere(session, r):
    session.press("Modeling/Create/Sphere")
    session.ui.questions.answer_rubberband(sphere_points(0, 0, 0, r))


def create_mesh(session):
    session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
    session.settle()


def update(session):
    """Presses the button with the mesh selected, and returns what the run wrote."""
    before = len(session.ui.output)
    session.select(MESH)
    session.press("Mesh/Cartesian Mesh/Update Cartesian Mesh")
    # A run ends with its time, with the note that the mesh is up to date, or with its error.
    session.wait_until(lambda: any(end in session.ui.output[before:] for end in ("total time", UP_TO_DATE, "ERROR: ")),
                       what="the mesh run to end")
    session.wait_until_unlocked()
    session.settle()
    return session.ui.output[before:]


def stored(session):
    return session.execute_as_service("CartesianProbe", "Probe.Mesh", {"Name": MESH})


def volumes(session):
    mesh = stored(session)
    return {name.rsplit("/", 1)[-1]: volume for name, volume in zip(mesh["Items"], mesh["Volumes"])}


@pytest.mark.parametrize("scale", [1.0, 1e-3])
def test_touching_and_overlapping_boxes_keep_their_exact_volumes(session, scale):
    s = scale
    draw_cuboid(session, 0, 1 * s, 0, 1 * s, 0, 1 * s)
    draw_cuboid(session, 1 * s, 3 * s, 0, 1 * s, 0, 0.5 * s)
    # Overlaps the first box; of equal priority, the shape that the model names first keeps the common part.
    draw_cuboid(session, 0.5 * s, 1.5 * s, 0.5 * s, 1.5 * s, 0.5 * s, 1.5 * s)
    for name in ("Geometry/Cuboid", "Geometry/Cuboid_1", "Geometry/Cuboid_2"):
        session.edit(name, {"Material": "Materials/Vacuum"})
    create_mesh(session)
    output = update(session)
    assert "Number of mesh cells: " in output and "ERROR" not in output
    found = volumes(session)
    v = s ** 3
    assert found["Cuboid"] == pytest.approx(1 * v, rel=1e-9)
    assert found["Cuboid_1"] == pytest.approx(1 * v, rel=1e-9)
    assert found["Cuboid_2"] == pytest.approx((1 - 0.125) * v, rel=1e-9)
    assert stored(session)["Valid"]


@pytest.mark.parametrize("scale", [1.0, 1e-3])
def test_a_sphere_converges_and_an_unchanged_mesh_is_not_built_again(session, scale):
    draw_sphere(session, scale)
    session.edit("Geometry/Sphere", {"Material": "Materials/Vacuum"})
    create_mesh(session)
    exact = 4 / 3 * math.pi * scale ** 3
    errors = []
    for steps in (10.0, 20.0, 40.0):
        session.edit(MESH, {"Number of steps along diagonal": steps})
        before = len(session.ui.requests)
        assert "Cartesian mesh generation started." in update(session)
        errors.append(abs(volumes(session)["Sphere"] - exact) / exact)
        # The run shows its steps and its progress, and closes the bar at its end.
        shown = [request for request in session.ui.requests[before:] if request["action"].startswith("UI.Progressbar")]
        texts = [request["Msg"] for request in shown if request["action"] == "UI.Progressbar.SetVisibility"
                 and request["UI.Cfg.Visible"]]
        assert texts[:2] == ["Determine mesh line distribution", "Cartesian meshing"]
        assert [request for request in shown if request["action"] == "UI.Progressbar.SetValue"]
        assert session.ui.messages.progress is None
    assert errors[0] > errors[1] > errors[2]

    # Unchanged: nothing is written. A new material, or a deleted mesh, rebuilds.
    assert UP_TO_DATE in update(session)
    session.edit("Geometry/Sphere", {"Material": "Materials/PEC"})
    assert "Cartesian mesh generation started." in update(session)
    session.act_as_service("Model", "Model.Entities.Delete", {"Model.Entities.NameList": [MESH + "/Mesh"], "Model.SaveModel": True})
    assert not stored(session)["Stored"]
    assert "Cartesian mesh generation started." in update(session)
    assert stored(session)["Stored"]


def test_a_failed_run_says_why_unlocks_and_is_never_up_to_date(session):
    draw_cuboid(session, 0, 1, 0, 1, 0, 1)
    create_mesh(session)
    create_mesh(session)
    assert items(session, "Meshes") == [MESH, "Meshes/Cartesian 2"]
    session.select("Geometry/Cuboid")
    session.press("Mesh/Cartesian Mesh/Update Cartesian Mesh")
    session.wait_for_output("ERROR: No cartesian mesh item has been selected.")
    # The box has no valid material.
    output = update(session)
    assert "ERROR: Object Geometry/Cuboid does not have a valid material assigned to it." in output
    assert not session.ui.tool_bar.is_locked
    assert UP_TO_DATE not in update(session)
    mesh = stored(session)
    assert not mesh["Valid"] and mesh["Inputs"] == 0

    # As the other services of the session ask the mesher.
    with pytest.raises(Refused, match="valid material"):
        session.execute_as_service(MESHER, "Mesh.Update.SingleMesh", {"Name": MESH})
    with pytest.raises(Refused):
        session.execute_as_service(MESHER, "Mesh.Update.SingleMesh", {"Name": "Meshes/None"})
    session.settle()

    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.execute_as_service(MESHER, "Mesh.Update.SingleMesh", {"Name": MESH})
    session.settle()
    assert stored(session)["Valid"] and volumes(session)["Cuboid"] == pytest.approx(1.0, rel=1e-9)


def test_a_body_without_a_shape_is_named_and_not_left_out(session):
    # A body drawn flat has no shape; beside a sound one it filled no cell and the mesh was made without it.
    draw_cuboid(session, 0, 1, 0, 1, 0, 1)
    draw_cuboid(session, 2, 2, 0, 1, 0, 1)
    for name in ("Geometry/Cuboid", "Geometry/Cuboid_1"):
        session.edit(name, {"Material": "Materials/Vacuum"})
    create_mesh(session)
    output = update(session)
    assert "ERROR: Geometry/Cuboid_1 has no shape (two of its bounds are equal" in output, output
    assert not stored(session)["Valid"]
    session.edit("Geometry/Cuboid_1", {"Consider for meshing": False})
    session.settle()
    output = update(session)
    assert "ERROR" not in output, output
    assert stored(session)["Valid"] and volumes(session) == {"Cuboid": pytest.approx(1.0, rel=1e-9)}


def test_settings_that_no_grid_can_meet_are_refused_by_their_names(session):
    # A 1 mm metal cube in a 100 mm box asks for 1 mm steps beside the cube. Steps that may not grow (a ratio of 1)
    # fill the box with them; a ratio below 1 or of 0 cannot be met, and a step far below the model asks for more
    # cells than memory holds. Each once ended in the text of a C++ exception, or meshed as if the ratio were unbounded.
    draw_cuboid(session, 0, 100, 0, 100, 0, 100)
    draw_cuboid(session, 0, 1, 0, 1, 0, 1)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.edit("Geometry/Cuboid_1", {"Material": "Materials/PEC"})
    create_mesh(session)
    # The ratios are refused where they are typed; the run refuses them too, for a mesh stored before.
    for ratio in (0.5, 0.0, -1.0):
        with pytest.raises(Refused):
            session.edit(MESH, {"Mesh equilibration ratio": ratio})
        assert (f'{ratio:g} lies outside the range of "Mesh equilibration ratio" of "{MESH}", 1 to'
                in session.ui.messages.errors[-1])
    for settings, name in [({"Maximum edge length": 1e-300}, "Maximum edge length"),
                           ({"Number of steps along diagonal": 1e6}, "Number of steps along diagonal"),
                           ({"Maximum frequency": 1e30}, "Maximum frequency")]:
        session.edit(MESH, {"Maximum edge length": 10.0, "Number of steps along diagonal": 10.0,
                            "Maximum frequency": 0.0, **settings})
        output = update(session)
        assert f'ERROR: "{name}" of {MESH} asks for ' in output and "std::" not in output, (settings, output)
        assert not stored(session)["Valid"], settings
    session.edit(MESH, {"Number of steps along diagonal": 10.0, "Maximum frequency": 0.0})

    # Faces 1 mm apart stay lines only when the smallest step is below 1 mm: a tenth of the step of 10 is not.
    session.edit(MESH, {"Maximum edge length": 10.0, "Smallest mesh step ratio": 20.0})
    lines = {}
    for ratio in (2.0, 1.0):
        session.edit(MESH, {"Mesh equilibration ratio": ratio})
        output = update(session)
        assert "ERROR" not in output, output
        mesh = stored(session)
        assert mesh["Valid"], ratio
        lines[ratio] = min(mesh["Lines"])
    # No step may grow beyond the 1 mm beside the cube, so at least 100 steps fill each axis; whole steps that fill
    # a gap are shorter than 1 mm, by less than half.
    assert lines[1.0] >= 101 and lines[2.0] < lines[1.0], lines
    step_ratio = float(output.split("Mesh step ratio: ")[1].split()[0])
    assert step_ratio <= 2, output

    # A run that fails after a good one leaves that mesh whole, to be read by a solver or refused with the reason.
    good = stored(session)
    session.edit(MESH, {"Maximum edge length": 1e-300})
    output = update(session)
    assert f'ERROR: "Maximum edge length" of {MESH} asks for ' in output, output
    assert stored(session) == good
    with pytest.raises(Refused, match="Maximum edge length"):
        session.execute_as_service(MESHER, "Mesh.Update.SingleMesh", {"Name": MESH})


def items(session, folder):
    reply = session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": folder, "Recursive": True})
    return reply["BaseTypes.List"]


def test_a_background_fills_the_rest_and_matrices_are_shown_only_on_request(session):
    draw_cuboid(session, 0, 2, 0, 1, 0, 1)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    create_mesh(session)
    session.edit(MESH, {"Background mode": "Extend relative"})
    session.edit(MESH, {"Background material": "Materials/Vacuum", "Boundary distance (rel)": 0.5,
                        "Visualize matrices": True})
    assert "ERROR" not in update(session)
    found = volumes(session)
    # Half of each extent on every side: a box of 4 by 2 by 2 around the cuboid.
    assert found["Cuboid"] == pytest.approx(2.0, rel=1e-9)
    assert found["Background"] == pytest.approx(4 * 2 * 2 - 2.0, rel=1e-9)
    assert MESH + "/Geometry/Background" in items(session, MESH)
    assert sorted(name.rsplit("/", 1)[-1] for name in items(session, MESH + "/Matrices")) == \
        ["Da", "Deps", "Dmu", "Ds", "Dsigma", "DualDa", "DualDs"]

    session.edit(MESH, {"Conformal meshing": True})
    assert "ERROR" not in update(session)
    assert items(session, MESH + "/Matrices") == []
    assert volumes(session)["Cuboid"] == pytest.approx(2.0, rel=1e-9)


def test_a_setting_without_meaning_is_refused_by_its_name(session):
    draw_cuboid(session, 0, 1, 0, 1, 0, 1)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    create_mesh(session)
    # Below its least, the window never sends a value; a script may.
    with pytest.raises(Refused):
        session.edit(MESH, {"Steps per wavelength": -15.0})
    assert '-15 lies outside the range of "Steps per wavelength" of "Meshes/Cartesian 1", above 0.' in session.ui.messages.errors[-1]
    # A step width of 0 would place lines without end, and the others divide by what they hold: ranges exclude 0.
    for name, typed in [("Maximum edge length", 0.0), ("Maximum edge length", -0.0), ("Maximum edge length", -1.0),
                        ("Smallest mesh step ratio", 0.0), ("Steps per wavelength", 0.0),
                        ("Edge refinement factor", 0.0), ("Edge refinement factor", -2.0)]:
        with pytest.raises(Refused):
            session.edit(MESH, {name: typed})
        assert (f'{typed:g} lies outside the range of "{name}" of "Meshes/Cartesian 1", above 0.'
                in session.ui.messages.errors[-1]), (name, typed)
    session.edit(MESH, {"Maximum edge length": 0.25})
    update(session)
    assert stored(session)["Valid"] and volumes(session)["Cuboid"] == pytest.approx(1.0, rel=1e-9)
