"""STEP files in and out, read back by another program, and the triangle files of the facets."""

import json
import math
import subprocess
from pathlib import Path

import pytest
from headless.rubberbands import cuboid_points, sphere_points
from headless.ui.questions import content_of_file
from modelling import draw, heal, measure

SAMPLES = Path("/usr/share/opencascade/data/step")
IMPORT = "Modeling:Import/Export:Import STEP"
EXPORT = "Modeling:Import/Export:Export CAD"


def items(session, folder):
    return session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": folder, "Recursive": True})["BaseTypes.List"]


def bodies(session, folder):
    return [name for name in items(session, folder) if "Volume" in measure_or_none(session, name)]


def measure_or_none(session, name):
    try:
        return measure(session, name)
    except Exception:
        return {}


def import_file(session, path):
    session.press(IMPORT)
    session.ui.questions.choose_files(path)
    session.wait_until(lambda: "shape(s) imported." in session.ui.output or session.ui.messages.errors,
                       what="the import")
    session.wait_until_unlocked()
    session.settle()


def export_file(session, path):
    session.press(EXPORT)
    session.ui.questions.choose_target_file(path)
    request = session.ui.questions.take("UI.SaveFileContent")
    path.write_bytes(content_of_file(request))
    return path


def volumes_read_by_gmsh(path):
    script = ("import gmsh, json, sys; gmsh.initialize(); gmsh.option.setNumber('General.Terminal', 0); "
              "gmsh.model.occ.importShapes(sys.argv[1]); gmsh.model.occ.synchronize(); "
              "print(json.dumps(sorted(gmsh.model.occ.getMass(3, tag) for _, tag in gmsh.model.getEntities(3))))")
    result = subprocess.run(["/usr/bin/python3", "-c", script, str(path)], capture_output=True, text=True, check=True)
    return json.loads(result.stdout.splitlines()[-1])


@pytest.mark.parametrize("sample", ["screw.step", "linkrods.step"])
def test_the_sample_files_import_as_sound_solids(session, sample):
    import_file(session, SAMPLES / sample)
    assert "1 shape(s) imported." in session.ui.output and not session.ui.messages.errors
    [name] = bodies(session, f"Geometry/{Path(sample).stem}")
    shape = measure(session, name)
    assert shape["Volume"] > 0 and shape["Valid"] and shape["Unnamed"] == 0
    assert shape["FacetVolume"] == pytest.approx(shape["Volume"], rel=2e-2)


def test_an_export_is_read_by_gmsh_with_the_same_volumes_and_imports_with_its_names_and_colours(session, tmp_path):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
    draw(session, "Sphere", sphere_points(5, 0, 0, 1))
    # As the grid sends a colour: a list of fractions is no colour, and once became black.
    session.edit("Geometry/Sphere", {"Color": {"r": 51, "g": 102, "b": 153, "a": 255}})
    session.ui.tree.rename("Geometry/Sphere", "Kugel ÄÖÜ")
    session.settle()
    exported = export_file(session, tmp_path / "model.STEP")
    assert volumes_read_by_gmsh(exported) == pytest.approx(sorted([24.0, 4 / 3 * math.pi]), rel=1e-6)

    import_file(session, exported)
    assert "2 shape(s) imported." in session.ui.output
    originals = {name: measure(session, name) for name in ("Geometry/Cuboid", "Geometry/Kugel ÄÖÜ")}
    for name, original in originals.items():
        copy = measure(session, name.replace("Geometry/", "Geometry/model/"))
        assert copy["Volume"] == pytest.approx(original["Volume"], rel=1e-6)
        assert copy["Color"] == pytest.approx(original["Color"], abs=1 / 255)


def test_the_triangle_files_are_closed_surfaces_of_the_bodies(session, tmp_path):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
    text = export_file(session, tmp_path / "model.stl").read_text()
    assert text.startswith("solid Geometry/Cuboid\n") and text.endswith("endsolid Geometry/Cuboid\n")
    triangles = []
    for block in text.split("outer loop")[1:]:
        corners = [tuple(map(float, line.split()[1:])) for line in block.splitlines() if line.strip().startswith("vertex")]
        triangles.append(corners)
    volume = sum(a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0])
                 for a, b, c in triangles) / 6
    assert volume == pytest.approx(24.0, rel=1e-9)
    edges = {}
    for triangle in triangles:
        for index in range(3):
            edge = (triangle[index], triangle[(index + 1) % 3])
            edges[edge] = edges.get(edge, 0) + 1
    assert all(edges.get((b, a)) == 1 for (a, b) in edges), "every edge is met once in each direction"

    obj = export_file(session, tmp_path / "model.tar.obj").read_text().splitlines()
    assert obj[0] == "o Geometry/Cuboid"
    nodes = sum(line.startswith("v ") for line in obj)
    faces = [line for line in obj if line.startswith("f ")]
    assert len(faces) == len(triangles) and max(int(part.split("/")[0]) for line in faces for part in line.split()[1:]) == nodes


def test_an_assembly_with_a_part_placed_twice_gives_two_bodies_in_their_places(session, tmp_path):
    path = tmp_path / "pair.step"
    session.execute_as_service("GeometryProbe", "Probe.WriteAssembly", {"Path": str(path), "Size": 2.0, "Offsets": [[0, 0, 0], [10, 0, 0]]})
    import_file(session, path)
    assert "2 shape(s) imported." in session.ui.output
    names = bodies(session, "Geometry/pair")
    assert [name.rsplit("/", 1)[1] for name in names] == ["Block", "Block_1"]
    centroids = sorted(measure(session, name)["Centroid"] for name in names)
    assert [value for centroid in centroids for value in centroid] == pytest.approx([1, 1, 1, 11, 1, 1])


def test_a_corrupt_file_is_refused_with_a_message_and_changes_nothing(session, tmp_path):
    before = items(session, "Geometry")
    path = tmp_path / "broken.step"
    path.write_bytes(b"ISO-10303-21;\nHEADER;\nthis is no STEP file\n")
    session.press(IMPORT)
    session.ui.questions.choose_files(path)
    session.wait_until(lambda: session.ui.messages.errors, what="the error")
    session.wait_until_unlocked()
    # The prompt names the file.
    session.wait_until(lambda: any(error.startswith("ERROR: The STEP file ") and "broken.step cannot be imported: " in error
                                   for error in session.ui.messages.errors), what="the prompt")
    assert items(session, "Geometry") == before


def test_long_spline_edges_are_split_into_named_faces_and_reported(session, tmp_path):
    path = tmp_path / "wave.step"
    session.execute_as_service("GeometryProbe", "Probe.WriteWavySolid", {"Path": str(path)})
    import_file(session, path)
    assert "1 shape(s) imported." in session.ui.output
    assert "has faces with a large number of spline nodes (" in session.ui.output
    assert "WARNING: The spline splitting operation has failed" not in session.ui.output
    [name] = bodies(session, "Geometry/wave")
    shape = measure(session, name)
    assert shape["Faces"] > 6 and shape["Unnamed"] == 0
    assert shape["Valid"] and shape["Solids"] == 1
    # The corrugated sheet spans 10 by 1 and is 0.5 thick.
    assert shape["PreciseVolume"] == pytest.approx(5.0, rel=1e-3)


def test_an_export_without_geometry_or_type_sends_no_file(session, tmp_path):
    for name, message in [("empty.step", "the model holds no geometry to export"),
                          ("model", "The export file type has not been specified"),
                          ("model.iges", 'The export file type ".iges" is an unsupported CAD file format')]:
        session.press(EXPORT)
        session.ui.questions.choose_target_file(tmp_path / name)
        assert message in session.ui.output
    assert not any(request["action"] == "UI.SaveFileContent" for request in session.ui.requests)


def test_solids_written_by_the_kernel_import_and_heal_with_their_volumes(session, tmp_path):
    # The kernel itself writes each primitive, Boolean and swept solid, and computes its volume.
    truth = session.execute_as_service("GeometryProbe", "Probe.WriteSolids", {"Folder": str(tmp_path)})
    imported = {}
    for name in sorted(truth):
        import_file(session, tmp_path / f"{name}.step")
        [body] = bodies(session, f"Geometry/{name}")
        shape = measure(session, body)
        assert shape["Valid"] and shape["Closed"] and shape["Solids"] == 1, name
        written, read_back = truth[name]
        assert read_back == pytest.approx(written, rel=1e-7), name
        assert shape["PreciseVolume"] == pytest.approx(written, rel=1e-7), name
        imported[body] = shape

    # Healing at its default tolerance leaves each of these sound solids as it was.
    heal(session, *imported)
    for body, before in imported.items():
        after = measure(session, body)
        print(f"{body}: kernel {truth[body.split('/')[1]][0]:.9g}, imported {before['PreciseVolume']:.9g}, "
              f"healed {after['PreciseVolume']:.9g}, tolerance {before['MaxTolerance']:.3g} -> {after['MaxTolerance']:.3g}")
        assert after["Valid"] and after["Closed"] and after["Solids"] == 1, body
        assert after["PreciseVolume"] == pytest.approx(before["PreciseVolume"], rel=1e-9), body
        assert after["MaxTolerance"] <= max(before["MaxTolerance"], 1e-6) * (1 + 1e-9), body


def test_a_slash_in_a_part_name_of_the_file_makes_no_folder(session, tmp_path):
    draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
    text = export_file(session, tmp_path / "model.step").read_text()
    assert "'Cuboid'" in text
    # Catalogue parts are often named so; the name is the part's, not a path of folders.
    edited = tmp_path / "screws.step"
    edited.write_text(text.replace("'Cuboid'", "'M3x8 / DIN 912'"))
    import_file(session, edited)
    assert "1 shape(s) imported." in session.ui.output
    assert bodies(session, "Geometry/screws") == ["Geometry/screws/M3x8 \u2215 DIN 912"]
    assert measure(session, "Geometry/screws/M3x8 \u2215 DIN 912")["Volume"] == pytest.approx(24.0, rel=1e-6)
