"""gmsh fails in the ways it has been seen to fail, inside the mesher's own copy of its process: the run ends with
"ERROR: " and the reason, the session stays open, and the next run meshes."""

import sys
from pathlib import Path

import pytest
from bravine_testing.back_end import development_back_end
from headless.replies import Refused

sys.path.insert(0, str(Path(__file__).parents[2] / "GeometryModelerService" / "tests"))
from headless.rubberbands import cuboid_points  # noqa: E402
from modelling import draw  # noqa: E402

MESHER = "VolumeMesherService"
MESH = "Meshes/Tet 1"


@pytest.fixture(scope="module")
def fault(tmp_path_factory):
    """The file whose first word the mesher's gmsh process reads: how it is to fail, or nothing."""
    return tmp_path_factory.mktemp("fault") / "gmsh-fault"


@pytest.fixture(scope="module")
def back_end(tmp_path_factory, fault):
    folder = tmp_path_factory.mktemp("installation")
    with development_back_end(folder, ["Model", "GeometryModelerService", "VolumeMesherService"], ["MeshProbe"],
                              variables={"BRAVINE_MESHER_TEST_FAULT_FILE": str(fault)}) as running:
        yield running


def update(session):
    return session.execute(MESHER, "Mesh.Update.SingleMesh", {"Name": MESH})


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
                    ("throw", "ERROR in surface mesh generation. Error code: gmsh gave up")]
        for kind, text in failures:
            fault.write_text(kind)
            with pytest.raises(Refused, match=r"gmsh"):
                update(session)
            session.wait_for_output(text)
            session.wait_until_unlocked()
            mesh = session.execute("MeshProbe", "Probe.Mesh", {"Name": MESH})
            assert not mesh["Valid"] and mesh["Inputs"] == 0

        # The same service meshes the next run.
        fault.write_text("")
        update(session)
        mesh = session.execute("MeshProbe", "Probe.Mesh", {"Name": MESH})
        assert mesh["Valid"]
        assert {name: item["Volume"] for name, item in mesh["Items"].items()} == {"Cuboid": pytest.approx(24, rel=1e-9)}
        session.wait_for_output("Tetrahedral mesh generation completed.")
        session.wait_until_unlocked()
