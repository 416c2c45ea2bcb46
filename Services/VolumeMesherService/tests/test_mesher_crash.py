"""gmsh fails in the ways it has been seen to fail, inside the mesher's own copy of its process: the run ends with
"ERROR: " and the reason, the session stays open, and the next run meshes. The copy is held to the memory of a run,
and a mesh whose sizes ask for more is refused before it starts. Solids that the kernel wrote mesh to their volumes."""

import sys
from pathlib import Path

import pytest
from bravine_testing.back_end import development_back_end
from headless.replies import Refused

sys.path.insert(0, str(Path(__file__).parents[2] / "GeometryModelerService" / "tests"))
from headless.rubberbands import cuboid_points, sphere_points  # noqa: E402
from modelling import draw  # noqa: E402

MESHER = "VolumeMesherService"
MESH = "Meshes/Tet 1"
# A share of the machine that every honest mesh of these tests fits in.
RUN_MEMORY_MIB = 256


@pytest.fixture(scope="module")
def fault(tmp_path_factory):
    """The file whose first word the mesher's gmsh process reads: how it is to fail, or nothing."""
    return tmp_path_factory.mktemp("fault") / "gmsh-fault"


@pytest.fixture(scope="module")
def back_end(tmp_path_factory, fault):
    folder = tmp_path_factory.mktemp("installation")
    with development_back_end(folder, ["Model", "GeometryModelerService", "VolumeMesherService"],
                              ["MeshProbe", "GeometryProbe"],
                              variables={"BRAVINE_MESHER_TEST_FAULT_FILE": str(fault),
                                         "BRAVINE_RUN_MEMORY_MIB": str(RUN_MEMORY_MIB)}) as running:
        yield running


def update(session):
    return session.execute_as_service(MESHER, "Mesh.Update.SingleMesh", {"Name": MESH})


def test_a_crashing_gmsh_ends_the_run_with_an_error_and_the_session_goes_on(back_end, fault):
    account = back_end.new_account("crash")
    with account.open_project(account.name) as session:
        draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
        session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
        session.settle()
        session.press("Mesh/Tet Mesh/Create Tet Mesh")
        session.settle()

        # A fault, and an exception that nothing can catch, end gmsh's process; a thrown text is caught there.
        failures = [("crash", "ERROR: gmsh crashed (signal 11 (Segmentation fault)) while generating the surface mesh"),
                    ("terminate", "ERROR: gmsh crashed (signal 6 (Aborted)) while generating the surface mesh"),
                    ("throw", "ERROR: The surface mesh could not be generated: gmsh gave up")]
        for kind, text in failures:
            fault.write_text(kind)
            with pytest.raises(Refused, match=r"gmsh"):
                update(session)
            session.wait_for_output(text)
            session.wait_until_unlocked()
            # A first mesh that fails leaves nothing that a solver could read as a mesh.
            mesh = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
            assert not mesh["Valid"] and mesh["Inputs"] == 0, mesh
            assert not {"DataID", "DataEntity", "Items"} & mesh.keys(), mesh

        # With timing lines shown, a failure of the volume meshing is still the last word of the run.
        session.edit(MESH, {"Verbose": True})
        session.settle()
        for kind, text in [("throw 3", "ERROR: The volume mesh could not be generated: gmsh gave up"),
                           ("crash 3", "ERROR: gmsh crashed (signal 11 (Segmentation fault)) while generating the "
                                       "volume mesh"),
                           ("kill 3", "ERROR: gmsh was ended by signal 9 (Killed) while generating the volume mesh")]:
            start = len(session.ui.output)
            fault.write_text(kind)
            with pytest.raises(Refused, match=r"gmsh"):
                update(session)
            session.wait_for_output(text)
            session.wait_until_unlocked()
            run = session.ui.output[start:]
            assert "Time: Gmsh surface meshing completed" in run
            assert run.rstrip().splitlines()[-1].startswith(text), run
            assert run.count("ERROR: ") == 1, run
            # No body lacks tetrahedra but for the failure itself.
            assert "without tetrahedrons" not in "".join(run), run
        session.edit(MESH, {"Verbose": False})
        session.settle()

        # The same service meshes the next run.
        fault.write_text("")
        update(session)
        mesh = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
        assert mesh["Valid"]
        assert {name: item["Volume"] for name, item in mesh["Items"].items()} == {"Cuboid": pytest.approx(24, rel=1e-9)}
        session.wait_for_output("Tetrahedral mesh generation completed.")
        session.wait_until_unlocked()


def test_a_failed_run_leaves_the_mesh_of_the_run_before_whole_and_names_what_failed(back_end, fault):
    fault.write_text("")
    account = back_end.new_account("kept")
    with account.open_project(account.name) as session:
        draw(session, "Cuboid", cuboid_points(0, 2, 0, 3, 0, 4))
        session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
        session.settle()
        session.press("Mesh/Tet Mesh/Create Tet Mesh")
        session.settle()
        update(session)
        good = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
        assert good["Valid"] and good["DataID"] == good["DataEntity"]
        assert {name: item["Volume"] for name, item in good["Items"].items()} == {"Cuboid": pytest.approx(24, rel=1e-9)}
        whole = {key: good[key] for key in ("Valid", "Inputs", "Outputs", "DataID", "DataEntity", "Items", "Msh")}

        # A finer mesh is asked for, and gmsh's process is ended by its signal in each stage, or gives up.
        session.edit(MESH, {"Number of steps along diagonal": 40.0})
        session.settle()
        for kind, text in [("kill 3", "ERROR: gmsh was ended by signal 9 (Killed) while generating the volume mesh"),
                           ("kill 2", "ERROR: gmsh was ended by signal 9 (Killed) while generating the surface mesh"),
                           ("throw 3", "ERROR: The volume mesh could not be generated: gmsh gave up")]:
            start = len(session.ui.output)
            fault.write_text(kind)
            with pytest.raises(Refused, match=r"gmsh"):
                update(session)
            session.wait_for_output(text)
            session.wait_until_unlocked()
            kept = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
            assert {key: kept.get(key) for key in whole} == whole, kind
            assert "Tetrahedral mesh generation completed." not in "".join(session.ui.output[start:]), kind

        # Once gmsh meshes again, the finer mesh takes the place of the one before, whole.
        fault.write_text("")
        update(session)
        finer = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
        assert finer["Valid"] and finer["DataID"] == finer["DataEntity"] != good["DataID"]
        assert list(finer["Items"]) == ["Cuboid"] and finer["Items"]["Cuboid"]["Tets"] > good["Items"]["Cuboid"]["Tets"]
        assert finer["Items"]["Cuboid"]["Volume"] == pytest.approx(24, rel=1e-9)
        session.wait_until_unlocked()


def test_a_mesh_beyond_the_memory_of_a_run_is_refused_before_it_starts_or_ended_where_it_reaches_it(back_end, fault):
    account = back_end.new_account("bound")
    with account.open_project(account.name) as session:
        draw(session, "Sphere", sphere_points(0, 0, 0, 1))
        session.edit("Geometry/Sphere", {"Material": "Materials/Vacuum"})
        session.settle()
        session.press("Mesh/Tet Mesh/Create Tet Mesh")
        session.settle()
        session.edit(MESH, {"Maximum edge length": 1.0, "Number of steps along diagonal": 0.0})
        session.settle()

        # 5000 steps per circle were counted as the curved face's triangles only, 0.74 N² = 1.8e7, and let through,
        # while gmsh grades the face's size into the ball and makes about five times that: some 80 GB.
        session.edit(MESH, {"Number of steps per circle": 5000})
        session.settle()
        start = len(session.ui.output)
        with pytest.raises(Refused) as refusal:
            update(session)
        assert (f'ERROR: "Number of steps per circle" of {MESH} asks for about ' in str(refusal.value) and
                "in the memory that a run may hold (BRAVINE_RUN_MEMORY_MIB)" in str(refusal.value)), refusal.value
        session.wait_until_unlocked()
        assert "Generating surface mesh" not in session.ui.output[start:]
        assert not session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})["Valid"]

        # A copy that takes memory without end is held to the run's and named by it; nothing is stored.
        session.edit(MESH, {"Number of steps per circle": 12})
        session.settle()
        for stage, loss in [("surface mesh", "no mesh was stored"), ("volume mesh", "no volume mesh was stored")]:
            fault.write_text("grow 2" if stage == "surface mesh" else "grow 3")
            text = (f"ERROR: gmsh needed more memory than a run may hold, {RUN_MEMORY_MIB} MiB (BRAVINE_RUN_MEMORY_MIB) "
                    f"while generating the {stage}; {loss}.")
            with pytest.raises(Refused, match=r"BRAVINE_RUN_MEMORY_MIB"):
                update(session)
            session.wait_for_output(text)
            session.wait_until_unlocked()
            mesh = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
            assert not mesh["Valid"] and mesh["Inputs"] == 0, stage
        fault.write_text("")

        # gmsh makes 34,297 tetrahedra and 11,372 triangles of 120 steps (by hand, with these sizes), which the
        # estimate counts as about 68,000 elements, a quarter of what the run's memory holds.
        session.edit(MESH, {"Number of steps per circle": 120})
        session.settle()
        update(session)
        mesh = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
        assert mesh["Valid"] and 30_000 < mesh["Items"]["Sphere"]["Tets"] < 40_000, mesh["Items"]
        session.wait_until_unlocked()


def test_solids_that_the_kernel_wrote_mesh_to_their_volumes(back_end, tmp_path):
    account = back_end.new_account("volumes")
    with account.open_project(account.name) as session:
        truth = session.execute_as_service("GeometryProbe", "Probe.WriteSolids", {"Folder": str(tmp_path)})
        session.press("Mesh/Tet Mesh/Create Tet Mesh")
        session.settle()
        # Fine enough that the chords of every curved face lie within 3 % of the volume.
        session.edit(MESH, {"Number of steps per circle": 24})
        session.settle()
        for name in sorted(truth):
            session.press("Modeling:Import/Export:Import STEP")
            session.ui.questions.choose_files(tmp_path / f"{name}.step")
            session.wait_until(lambda: "shape(s) imported." in session.ui.output, what="the import")
            session.wait_until_unlocked()
            session.settle()
            (body,) = [body for body in session.execute_as_service("Model", "Model.FolderItems.GetList", {
                "Folder": "Geometry", "Recursive": True})["BaseTypes.List"] if body.count("/") == 2]
            session.edit(body, {"Material": "Materials/Vacuum"})
            session.settle()
            update(session)
            mesh = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
            assert mesh["Valid"], name
            [volume] = [item["Volume"] for item in mesh["Items"].values()]
            kernel = truth[name][0]
            print(f"{name}: kernel {kernel:.9g}, mesh {volume:.9g} ({100 * (volume - kernel) / kernel:+.3f} %)")
            # Plane faces are met exactly; curved ones by chords, inside a convex face and outside a hollow one. The
            # curvature refinement sizes a face by its curvature at the middle of its parameters, so that the sides of
            # the spline prism, which bend most elsewhere, mesh coarser.
            if name in ("box", "wedge", "fused-boxes"):
                assert volume == pytest.approx(kernel, rel=1e-9), name
            else:
                assert volume == pytest.approx(kernel, rel=0.05 if name == "spline-prism" else 0.03), name
                if name in ("cylinder", "sphere", "cone"):
                    assert volume < kernel, name
            session.execute_as_service("Model", "Model.Entities.Delete", {"Model.Entities.NameList": [f"Geometry/{name}"],
                                                               "Model.SaveModel": True})
            session.settle()
