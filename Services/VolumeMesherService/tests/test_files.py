"""Mesh files: an exported mesh reads back in gmsh and imports again; an upload that is a script runs nothing."""

import pytest
from headless.ui.questions import content_of_file
from test_meshing import MESH, create_mesh, read_groups, shapes, stored, update, volumes

from headless.rubberbands import cuboid_points

EXPORT = "Mesh:Import / Export:Export Tet Mesh"
IMPORT = "Mesh:Import / Export:Import Tet Mesh"


def test_an_exported_mesh_reads_in_gmsh_and_imports_with_its_names(session, tmp_path):
    shapes(session, ("Cuboid", cuboid_points(0, 2, 0, 2, 0, 2)), ("Cuboid", cuboid_points(2, 3, 0, 2, 0, 2)))
    create_mesh(session)
    update(session)
    original = stored(session)

    session.select(MESH)
    session.settle()
    session.press(EXPORT)
    path = tmp_path / "exported.msh"
    session.ui.questions.choose_target_file(path)
    path.write_bytes(content_of_file(session.ui.questions.take("UI.SaveFileContent")))
    assert path.read_text().startswith("$MeshFormat\n2.2 0 8\n")
    groups, tets = read_groups(path.read_text(), tmp_path)
    assert tets == sum(item["Tets"] for item in original["Items"].values())
    assert {"*Cuboid", "*Cuboid_1", "$BOUNDARY"} <= set(groups)

    session.press(IMPORT)
    session.ui.questions.choose_files(path)
    session.ui.tree.wait_for("Meshes/exported")
    session.wait_until_unlocked()
    imported = stored(session, "Meshes/exported")
    assert volumes(imported) == {"Cuboid": pytest.approx(8, rel=1e-9), "Cuboid_1": pytest.approx(4, rel=1e-9)}
    # The faces of an item point out of it, so the one between the two is listed with opposite signs.
    first, second = (set(imported["Items"][name]["Faces"]) for name in ("Cuboid", "Cuboid_1"))
    assert len({abs(face) for face in first} & {abs(face) for face in second}) == 1
    assert not first & second


@pytest.mark.parametrize("name", ["script.msh", "script.vtk", "script.geo"])
def test_an_upload_that_holds_a_script_runs_nothing(session, tmp_path, name):
    marker = tmp_path / "ran"
    upload = tmp_path / name
    upload.write_text(f'SystemCall "touch {marker}";\n')
    session.press(IMPORT)
    session.ui.questions.choose_files(upload)
    session.wait_until(lambda: session.ui.messages.errors, what="the refusal")
    session.wait_until_unlocked()
    assert session.ui.messages.errors == ["ERROR: Importing mesh failed (unsupported format or corrupted file)."]
    assert not marker.exists()
    assert session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Meshes", "Recursive": False})["BaseTypes.List"] == []


# One tetrahedron in gmsh's format 4.1, its last node tagged {tag}.
TAGGED_TETRAHEDRON = ("$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 4 1 {tag}\n3 1 0 4\n1\n2\n3\n{tag}\n0 0 0\n1 0 0\n"
                      "0 1 0\n0 0 1\n$EndNodes\n$Elements\n1 1 1 1\n3 1 4 1\n1 1 2 3 {tag}\n$EndElements\n")


@pytest.mark.parametrize("tag", [3_000_000_000, 9_000_000_000_000_000_000])
def test_a_mesh_whose_node_tags_are_beyond_what_the_reader_holds_is_refused(session, tmp_path, tag):
    # As an attacker sent it: 400 bytes took the mesher down with the session, in the service's own process.
    upload = tmp_path / "tagged.msh"
    upload.write_text(TAGGED_TETRAHEDRON.format(tag=tag))
    session.press(IMPORT)
    session.ui.questions.choose_files(upload)
    session.wait_until(lambda: session.ui.messages.errors or session.is_lost, what="the refusal")
    assert not session.is_lost, "the mesher ended with the session"
    session.wait_until_unlocked()
    assert session.ui.messages.errors[-1].startswith("ERROR: ")


def test_a_gmsh_41_mesh_with_a_gap_in_its_node_tags_imports_whole(session, tmp_path):
    upload = tmp_path / "tetrahedron.msh"
    upload.write_text(TAGGED_TETRAHEDRON.format(tag=7))
    session.press(IMPORT)
    session.ui.questions.choose_files(upload)
    session.ui.tree.wait_for("Meshes/tetrahedron")
    session.wait_until_unlocked()
    assert session.ui.messages.errors == []
    imported = stored(session, "Meshes/tetrahedron")
    assert [item["Tets"] for item in imported["Items"].values()] == [1]
    assert volumes(imported) == {"solid 1": pytest.approx(1 / 6, rel=1e-12)}
