"""Meshes made in a real session: element volumes against closed forms, updates, failures and the stored file."""

import json
import math
import re
import sys
from pathlib import Path

import gmsh
import pytest
from headless.replies import Refused

sys.path.insert(0, str(Path(__file__).parents[2] / "GeometryModelerService" / "tests"))
from headless.rubberbands import cuboid_points, cylinder_points, placement, sphere_points  # noqa: E402
from modelling import draw  # noqa: E402

MESHER = "VolumeMesherService"
MESH = "Meshes/Tet 1"


def shapes(session, *drawings):
    """Draws the shapes, each (kind, points), and gives them all a material."""
    for kind, points in drawings:
        draw(session, kind, points)
    for name in session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Geometry", "Recursive": False})["BaseTypes.List"]:
        session.edit(name, {"Material": "Materials/Vacuum"})
        session.settle()


def create_mesh(session, **properties):
    session.press("Mesh/Tet Mesh/Create Tet Mesh")
    session.settle()
    if properties:
        session.edit(MESH, properties)
        session.settle()


def update(session, name=MESH):
    return session.execute_as_service(MESHER, "Mesh.Update.SingleMesh", {"Name": name})


def stored(session, name=MESH):
    return session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": name})


def volumes(mesh):
    return {name: item["Volume"] for name, item in mesh["Items"].items()}


def read_groups(text, folder):
    """The physical groups of the stored file as gmsh's own reader sees them: name to entity tags."""
    path = folder / "stored.msh"
    path.write_text(text)
    gmsh.initialize(readConfigFiles=False)
    try:
        gmsh.option.setNumber("General.Terminal", 0)
        gmsh.open(str(path))
        groups = {gmsh.model.getPhysicalName(dim, tag): set(gmsh.model.getEntitiesForPhysicalGroup(dim, tag))
                  for dim, tag in gmsh.model.getPhysicalGroups()}
        tets = sum(len(tags) for _, tags, _ in [gmsh.model.mesh.getElements(3)] for tags in tags)
        return groups, tets
    finally:
        gmsh.finalize()


@pytest.mark.parametrize("unit", [1.0, 1e-3])
def test_touching_boxes_keep_their_exact_volumes_in_any_unit(session, unit, tmp_path):
    shapes(session, ("Cuboid", cuboid_points(0, 10 * unit, 0, 10 * unit, 0, 10 * unit)),
           ("Cuboid", cuboid_points(10 * unit, 30 * unit, 0, 10 * unit, 0, 5 * unit)))
    create_mesh(session)
    update(session)

    mesh = stored(session)
    assert mesh["Valid"]
    exact = 1000 * unit ** 3
    assert volumes(mesh) == {"Cuboid": pytest.approx(exact, rel=1e-9), "Cuboid_1": pytest.approx(exact, rel=1e-9)}

    # The face between them is listed by both items, pointing out of each.
    first, second = (set(mesh["Items"][name]["Faces"]) for name in ("Cuboid", "Cuboid_1"))
    shared = {abs(face) for face in first} & {abs(face) for face in second}
    assert len(shared) == 1
    (face,) = shared
    assert {face, -face} <= first | second and not {face, -face} <= first

    groups, tets = read_groups(mesh["Msh"], tmp_path)
    assert tets == sum(item["Tets"] for item in mesh["Items"].values())
    assert {"*Cuboid", "*Cuboid_1", "#Cuboid", "#Cuboid_1", "$BOUNDARY"} <= set(groups)
    assert face in groups["#Cuboid"] & groups["#Cuboid_1"] and face not in groups["$BOUNDARY"]
    # The answer can come before the run's last messages, which reach the client queued.
    session.wait_for_output("Tetrahedral mesh generation completed.")
    session.wait_until_unlocked()


@pytest.mark.parametrize("unit", [1.0, 1e-3])
def test_the_error_of_a_sphere_falls_with_the_steps_per_circle(session, unit):
    radius = 2.0 * unit
    exact = 4 / 3 * math.pi * radius ** 3
    shapes(session, ("Sphere", sphere_points(1 * unit, 2 * unit, 3 * unit, radius)))
    create_mesh(session, **{"Number of steps along diagonal": 2.0})
    errors = []
    for steps in (6, 12, 24):
        session.edit(MESH, {"Number of steps per circle": steps})
        session.settle()
        update(session)
        (volume,) = volumes(stored(session)).values()
        errors.append((exact - volume) / exact)
    assert 0 < errors[2] < 0.4 * errors[1] < 0.4 * 0.4 * errors[0]
    assert errors[2] < 0.03


def test_an_unchanged_mesh_is_not_built_again_and_a_changed_one_is(session):
    shapes(session, ("Cuboid", cuboid_points(0, 1, 0, 1, 0, 1)))
    create_mesh(session)
    update(session)
    first = stored(session)

    update(session)
    assert stored(session)["Version"] == first["Version"]
    session.wait_until(lambda: session.ui.output.endswith("The mesh is already up-to-date.\n\n"), what="up to date")

    session.edit("Geometry/Cuboid", {"Material": "Materials/PEC"})
    session.settle()
    update(session)
    assert stored(session)["Version"] != first["Version"]

    # A deleted result is no reason to keep the mesh.
    session.execute_as_service("Model", "Model.Entities.Delete", {"Model.Entities.NameList": [f"{MESH}/Mesh"], "Model.SaveModel": True})
    before = stored(session)["Version"]
    update(session)
    rebuilt = stored(session)
    assert rebuilt["Version"] != before and rebuilt["Valid"]
    assert volumes(rebuilt) == {"Cuboid": pytest.approx(1, rel=1e-9)}


def test_a_failed_run_says_why_is_never_up_to_date_and_unlocks(session):
    shapes(session, ("Cuboid", cuboid_points(0, 10, 0, 10, 0, 10)), ("Cuboid", cuboid_points(5, 15, 0, 10, 0, 10)))
    create_mesh(session)
    for _ in range(2):
        with pytest.raises(Refused, match="Unresolved shape overlaps detected"):
            update(session)
        mesh = stored(session)
        assert not mesh["Valid"] and mesh["Inputs"] == 0 and mesh["Outputs"] == 0
        assert "already up-to-date" not in session.ui.output
    session.wait_for_output("ERROR: Unresolved shape overlaps detected")
    session.wait_until_unlocked()

    # With a priority the common part goes to one of them.
    session.edit("Geometry/Cuboid_1", {"Mesh priority": 1.0})
    session.settle()
    update(session)
    mesh = stored(session)
    assert mesh["Valid"]
    assert volumes(mesh) == {"Cuboid": pytest.approx(500, rel=1e-9), "Cuboid_1": pytest.approx(1000, rel=1e-9)}


def test_a_body_that_an_edit_left_without_volume_is_named_when_the_mesh_fails(session):
    # Xmax typed equal to Xmin leaves the body without a shape. Alone it once failed with "Unknown error occurred",
    # beside a sound body with the kernel's "BOPAlgo_AlertNullInputShapes".
    shapes(session, ("Cuboid", cuboid_points(0, 2, 0, 3, 0, 4)), ("Cuboid", cuboid_points(5, 7, 0, 3, 0, 4)))
    session.edit("Geometry/Cuboid", {"Xmax": "0"})
    session.settle()
    create_mesh(session)
    for flat_only in (False, True):
        if flat_only:
            session.edit("Geometry/Cuboid_1", {"Consider for meshing": False})
            session.settle()
        with pytest.raises(Refused) as refusal:
            update(session)
        assert re.search(r"Geometry/Cuboid(?!_)", str(refusal.value)) and "Alert" not in str(refusal.value), refusal.value
        assert "Unknown error" not in str(refusal.value), refusal.value
        assert not stored(session)["Valid"]
        session.wait_until_unlocked()


def test_sizes_that_no_machine_can_mesh_are_refused_by_their_names_and_a_feasible_one_is_honoured(session):
    # A size far below the model was dropped by gmsh, which made the coarsest mesh and called it completed; 1e9 steps
    # along the diagonal meshed until the process was killed.
    shapes(session, ("Cuboid", cuboid_points(0, 10, 0, 10, 0, 10)), ("Sphere", sphere_points(20, 0, 0, 4)))
    create_mesh(session)
    plain = {"Maximum edge length": 1e22, "Number of steps along diagonal": 10.0,
             "Maximum deviation of mesh from shape": 0.0}
    for name, typed in [("Maximum edge length", 1e-300), ("Maximum edge length", 1e-4),
                        ("Number of steps along diagonal", 1e9), ("Maximum deviation of mesh from shape", 1e-300)]:
        session.edit(MESH, {**plain, name: typed})
        session.settle()
        with pytest.raises(Refused) as refusal:
            update(session)
        assert f'ERROR: "{name}" of {MESH} asks for ' in str(refusal.value), (name, typed, refusal.value)
        assert not stored(session)["Valid"], (name, typed)
        session.wait_until_unlocked()

    # An edge of 1 in the cube of 1000: a regular tetrahedron of edge 1 holds 1 / (6 sqrt 2), about 0.118, so some
    # thousands of tetrahedra, not the few dozen of a dropped size.
    session.edit(MESH, {**plain, "Maximum edge length": 1.0, "Number of steps along diagonal": 0.0})
    session.settle()
    update(session)
    mesh = stored(session)
    regular = 1000 * 6 * math.sqrt(2)
    assert mesh["Valid"] and regular / 3 < mesh["Items"]["Cuboid"]["Tets"] < regular * 3, mesh["Items"]["Cuboid"]

    # A body not considered for meshing is left out; it was once meshed all the same.
    session.edit("Geometry/Sphere", {"Consider for meshing": False})
    session.settle()
    update(session)
    assert list(stored(session)["Items"]) == ["Cuboid"]


def test_an_unread_refinement_is_refused_by_its_name_and_a_ball_in_its_sphere_meshes_at_the_highest_order(session):
    # "nonsense" was warned of and the mesh made without it, called completed.
    shapes(session, ("Sphere", sphere_points(1, -2, 0.5, 1)))
    create_mesh(session, **{"Maximum edge length for refinements": 0.2, "List of refinements": "3; nonsense"})
    with pytest.raises(Refused) as refusal:
        update(session)
    assert ('ERROR: "List of refinements" of the mesh holds "nonsense", which is neither a surface number such as 3 '
            'nor a point such as (1, 2.5, 0)') in str(refusal.value), refusal.value
    assert not stored(session)["Valid"]
    session.wait_until_unlocked()

    # Third-order nodes on the curved faces could not be taken back from gmsh's copy.
    session.edit(MESH, {"List of refinements": "", "Bounding sphere mode": "Absolute", "Bounding sphere radius": 3.0,
                        "Bounding sphere material": "Materials/Vacuum", "Element order": "High (3)"})
    session.settle()
    update(session)
    mesh = stored(session)
    assert mesh["Valid"] and mesh["Items"]["Sphere"]["Tets"] > 0, mesh


def test_two_conductors_share_their_material_priority_and_overlap_until_one_has_its_own(session):
    draw(session, "Cuboid", cuboid_points(0, 10, 0, 10, 0, 10))
    draw(session, "Cuboid", cuboid_points(5, 15, 0, 10, 0, 10))
    for name in folder(session, "Geometry"):
        session.edit(name, {"Material": "Materials/PEC"})
        session.settle()
    create_mesh(session)
    # Both have the conductor's priority, so that neither may take the common part.
    with pytest.raises(Refused, match="Unresolved shape overlaps detected"):
        update(session)
    session.wait_until_unlocked()

    # A shape's own priority adds to its material's.
    session.edit("Geometry/Cuboid", {"Mesh priority": 1.0})
    session.settle()
    update(session)
    mesh = stored(session)
    assert mesh["Valid"]
    assert volumes(mesh) == {"Cuboid": pytest.approx(1000, rel=1e-9), "Cuboid_1": pytest.approx(500, rel=1e-9)}


def test_an_unknown_mesh_fails_the_solver_that_asked(session):
    with pytest.raises(Refused, match="Unable to update mesh: Meshes/None"):
        update(session, "Meshes/None")


def test_the_update_button_meshes_the_selected_mesh_and_shows_progress(session):
    shapes(session, ("Cuboid", cuboid_points(0, 2, 0, 3, 0, 4)))
    create_mesh(session)
    session.select()
    session.settle()
    assert not session.ui.tool_bar.is_enabled("Mesh/Tet Mesh/Update Tet Mesh")
    session.select(MESH)
    session.press("Mesh/Tet Mesh/Update Tet Mesh")
    session.wait_for_output("Number of tetrahedrons")
    session.wait_until_unlocked()
    assert volumes(stored(session)) == {"Cuboid": pytest.approx(24, rel=1e-9)}
    shown = [request.get("Msg") for request in session.ui.requests if request["action"] == "UI.Progressbar.SetVisibility"]
    assert {"Step 1/3 : Building mesh model", "Step 2/3: Generating surface mesh", "Step 3/3: Generating volume mesh"} <= set(shown)
    assert session.ui.messages.progress is None


def folder(session, name):
    return session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": name, "Recursive": False})["BaseTypes.List"]


def annotation(session, name):
    return session.execute_as_service("MeshProbe", "Probe.Annotation", {"Name": name})


def give_materials(session):
    for name in folder(session, "Geometry"):
        session.edit(name, {"Material": "Materials/Vacuum"})
        session.settle()


def test_crossing_surface_triangles_are_shown_in_check_mode_and_refined_away_in_fix_mode(session):
    # A cylinder in a block whose hole is 0.05 wider, meshed coarsely: the hole's seam is turned against the
    # cylinder's, so that the corners of the one lie between those of the other and the triangles cross.
    draw(session, "Cuboid", cuboid_points(-15, 15, -15, 15, 0, 10))
    draw(session, "Cylinder", cylinder_points(0, 0, 0, 10, 10.05), placement(angle=15))
    session.select("Geometry/Cuboid")
    session.press("Modeling/Modify/Boolean Subtract")
    session.ui.questions.pick_shapes("Geometry/Cylinder")
    draw(session, "Cylinder", cylinder_points(0, 0, 0, 10, 10))
    give_materials(session)
    (block,) = [name for name in folder(session, "Geometry") if "Cuboid" in name]
    (cylinder,) = [name for name in folder(session, "Geometry") if "Cylinder" in name]
    create_mesh(session, **{"Number of steps along diagonal": 8.0, "Curvature refinement": False,
                            "Proximity meshing": "Check Self-intersections"})

    with pytest.raises(Refused, match="Self-intersections"):
        update(session)
    # The answer can come before the messages of the run, which reach the client queued.
    session.wait_for_output("Self-intersections are detected in the surface mesh")
    assert "Tetrahedral mesh generation completed." not in session.ui.output
    # The crossings are shown, and no half mesh that a solver could read.
    mesh = stored(session)
    assert not mesh["Valid"] and mesh["Inputs"] == 0, mesh
    assert not {"DataID", "DataEntity", "Items"} & mesh.keys(), mesh
    (errors,) = folder(session, f"{MESH}/Mesh Errors")
    assert errors == f"{MESH}/Mesh Errors/Self-intersections"
    crossings = annotation(session, errors)
    points = crossings["Points"]
    assert crossings["Hidden"] and len(points) >= 30
    for x, y in zip(points[0::3], points[1::3]):
        assert math.hypot(x, y) == pytest.approx(10.025, abs=0.5)

    session.edit(MESH, {"Proximity meshing": "Fix Self-intersections"})
    session.settle()
    update(session)
    mesh = stored(session)
    assert mesh["Valid"]
    # The faces are polygons of the circles, so the volumes are near, not equal to, the exact ones.
    assert volumes(mesh) == {block.split("/")[-1]: pytest.approx(9000 - math.pi * 10.05 ** 2 * 10, rel=2e-3),
                             cylinder.split("/")[-1]: pytest.approx(math.pi * 10 ** 2 * 10, rel=3e-3)}
    assert folder(session, f"{MESH}/Mesh Errors") == []
    session.wait_until_unlocked()

    # Checked again, the crossings of the coarse surfaces are shown beside the mesh that was fixed, which stays whole.
    fixed = {key: mesh[key] for key in ("Valid", "Inputs", "Outputs", "DataID", "DataEntity", "Items", "Msh")}
    session.edit(MESH, {"Proximity meshing": "Check Self-intersections"})
    session.settle()
    with pytest.raises(Refused, match="Self-intersections"):
        update(session)
    session.wait_until_unlocked()
    kept = stored(session)
    assert {key: kept.get(key) for key in fixed} == fixed
    assert folder(session, f"{MESH}/Mesh Errors") == [f"{MESH}/Mesh Errors/Self-intersections"]
    assert len(annotation(session, f"{MESH}/Mesh Errors/Self-intersections")["Points"]) >= 30


def test_a_thin_curved_wall_is_warned_of_until_it_is_gone(session):
    # A tube 0.05 thick is a thin gap when the mesh's edges are 3.8 long.
    draw(session, "Cylinder", cylinder_points(0, 0, 0, 10, 10.05))
    draw(session, "Cylinder", cylinder_points(0, 0, 0, 10, 10))
    session.select("Geometry/Cylinder")
    session.press("Modeling/Modify/Boolean Subtract")
    session.ui.questions.pick_shapes("Geometry/Cylinder_1")
    give_materials(session)
    create_mesh(session, **{"Number of steps along diagonal": 8.0, "Curvature refinement": False})
    try:
        update(session)
    except Refused:
        pass  # how gmsh copes with the wall is not the point here
    warning = f"{MESH}/Mesh Warnings/{MESH}/Geometry/Cylinder"
    assert warning in session.execute_as_service("Model", "Model.FolderItems.GetList",
                                      {"Folder": MESH, "Recursive": True})["BaseTypes.List"]
    marked = annotation(session, warning)
    assert marked["Hidden"] and marked["Triangles"] > 0
    session.wait_for_output("Thin curved gaps were found relative to the configured minimum mesh size.")
    assert "WARNING" in session.ui.output

    # A solid cylinder in its place is sound, and the next mesh leaves no warning of the tube behind.
    session.execute_as_service("Model", "Model.Entities.Delete", {"Model.Entities.NameList": ["Geometry/Cylinder"],
                                                       "Model.SaveModel": True})
    draw(session, "Cylinder", cylinder_points(0, 0, 0, 10, 10))
    give_materials(session)
    update(session)
    assert stored(session)["Valid"]
    assert not [name for name in session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": MESH, "Recursive": True})[
        "BaseTypes.List"] if "Mesh Warnings" in name]


def test_faces_picked_on_a_shape_that_the_mesh_splits_keep_their_group(session, tmp_path):
    # A slab of higher priority cuts the bar in two, which stay apart: pieces of one shape, each named by number.
    shapes(session, ("Cuboid", cuboid_points(0, 30, 0, 10, 0, 10)), ("Cuboid", cuboid_points(10, 20, -5, 15, -5, 15)))
    session.edit("Geometry/Cuboid_1", {"Mesh priority": 1.0})
    session.settle()
    picks = {"modelID": [session.ui.tree["Geometry/Cuboid"].id] * 6, "faceName": [f"f{i}" for i in range(1, 7)]}
    session.act("Model", "Model.Event.EntitiesSelected", {
        "Model.ID": 1, "Model.Selection.Action": "PORT", "Model.Selection.Info": json.dumps(picks),
        "Model.Item.Selection.OptionNames": ["BaseName"], "Model.Item.Selection.OptionValues": ["Terminals/terminal"]})
    session.settle()
    create_mesh(session)
    update(session)

    mesh = stored(session)
    assert mesh["Valid"] and sorted(volumes(mesh)) == ["Cuboid/1", "Cuboid/3", "Cuboid_1"]
    groups, _ = read_groups(mesh["Msh"], tmp_path)
    # The two ends, and the four long sides in two parts each; the faces that the slab cut are no picks.
    assert len(groups["%Terminals/terminal1"]) == 10
    assert not groups["%Terminals/terminal1"] & groups["$BOUNDARY"]
