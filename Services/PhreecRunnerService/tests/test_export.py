"""A bar meshed and given two terminals in a real session, exported for PHREEC and read back by a stand-in that reads
both input files with a reader of its own."""

import json
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).parents[2] / "VolumeMesherService" / "tests"))
sys.path.insert(0, str(Path(__file__).parents[2] / "GeometryModelerService" / "tests"))
from headless import Refused  # noqa: E402
from headless.rubberbands import cuboid_points  # noqa: E402
from modelling import draw  # noqa: E402

SOLVER = "Solvers/PHREEC1"
MESH = "Meshes/Tet 1"


def mesh_bar(session, unit, size):
    """A bar of the given size in millimetres, drawn in the project's `unit`, meshed with two terminals."""
    scale = {"mm": 1.0, "m": 1e-3}[unit]
    session.edit("Units", {"Dimension": unit})
    draw(session, "Cuboid", cuboid_points(0, size[0] * scale, 0, size[1] * scale, 0, size[2] * scale))
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    for face in ("f1", "f2"):
        session.press("PHREEC/Sources/Add Terminal")
        session.ui.questions.pick_faces(("Geometry/Cuboid", face))
        session.settle()
    session.press("Mesh/Tet Mesh/Create Tet Mesh")
    session.settle()
    session.edit(MESH, {"Maximum edge length": 1.0 * scale})
    session.settle()
    session.execute_as_service("VolumeMesherService", "Mesh.Update.SingleMesh", {"Name": MESH})
    session.settle()


def run(session, create=True, ended=None):
    """What the run shows; it has ended when its output is stored, or when `ended` finds its text."""
    if create:
        session.press("PHREEC/Solver/Create Solver")
        session.settle()
    before = len(session.ui.output)
    session.select(SOLVER)
    session.press("PHREEC/Solver/Run Solver")
    shown = lambda: "".join(session.ui.output[before:])  # noqa: E731
    session.wait_until(lambda: f"{SOLVER}/Output" in session.ui.tree or (ended and ended in shown()), seconds=300,
                       what="the run to end")
    session.settle()
    return shown()


def found(output):
    return json.loads(output[output.index("{"):output.rindex("}") + 1])


@pytest.mark.parametrize("unit", ["mm", "m"])
def test_the_export_holds_the_exact_volume_and_terminal_areas_in_millimetres(session, unit):
    size = (10.0, 2.0, 3.0)
    mesh_bar(session, unit, size)
    session.press("PHREEC/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Frequency [MHz]": 2450.0})
    info = found(run(session, create=False))

    assert info["Description"][:4] == ["PHREEC CGNS Model", "model.msh", "mm", "electric"]
    assert info["Description"][4] == "['terminal1','terminal2']"
    assert info["Description"][5] == "Cuboid = 1.000000e+00, 1.000000e+00, 0.000000e+00"
    assert info["Volumes"] == {"Cuboid": pytest.approx(60.0, rel=1e-9)}
    faces = {size[1] * size[2], size[0] * size[2], size[0] * size[1]}
    terminals = info["Terminals"]
    assert sorted(terminals) == ["0:terminal1", "1:terminal2"]
    for terminal in terminals.values():
        assert terminal["Outward"]
        normal = [value / terminal["Area"] for value in terminal["Normal"]]
        assert sorted(abs(value) for value in normal) == pytest.approx([0, 0, 1], abs=1e-9)
        assert any(terminal["Area"] == pytest.approx(area, rel=1e-9) for area in faces)

    arguments = info["Arguments"]
    assert arguments[:4] == ["-e", "['R','L']", "-f", "2450000000.000000"]
    assert arguments[4] == "-o" and "/work dir's/PHREEC_WORK" in arguments[5]
    assert arguments[6] == "-ui" and arguments[8] == arguments[5] + "/model.pmd"
    assert len(arguments) == 9


def test_a_run_without_phreec_ends_with_a_clear_message(tmp_path):
    from conftest import open_project, start
    with start(tmp_path, {"PHREEC_PATH": ""}) as back_end:
        back_end.set_services("Development", ["Model", "GeometryModelerService", "VolumeMesherService",
                                               "PhreecRunnerService"])
        with open_project(back_end) as session:
            mesh_bar(session, "mm", (4.0, 1.0, 1.0))
            output = run(session)
            assert "ERROR: Unable to read PHREEC_PATH environment variable" in output


def test_a_solver_without_a_mesh_says_so_and_stores_nothing(session):
    session.press("PHREEC/Solver/Create Solver")
    session.settle()
    missing = "ERROR: The specified mesh does not exist: "
    assert missing in run(session, create=False, ended=missing)
    assert f"{SOLVER}/Output" not in session.ui.tree


def test_a_crashed_run_reports_its_exit_code_and_the_missing_output(session):
    mesh_bar(session, "mm", (4.0, 1.0, 1.0))
    session.press("PHREEC/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Frequency [MHz]": 666.0})
    output = run(session, create=False)
    assert "ERROR: Unable to read solver output from file: " in output
    assert "(PHREEC ended with exit code 3)" in output


def test_a_run_that_crashes_after_some_output_keeps_it_and_names_its_exit_code(session):
    mesh_bar(session, "mm", (4.0, 1.0, 1.0))
    session.press("PHREEC/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Frequency [MHz]": 667.0})
    output = run(session, create=False)
    assert "R = 1.5\n" in output
    assert "ERROR: PHREEC ended with exit code 2; its output may be incomplete." in output


def test_a_mesh_that_cannot_be_made_is_refused_by_name_with_the_mesher_s_reason(session):
    # A shape without a material cannot be meshed: the run asks the mesher first, as it does after every change.
    draw(session, "Cuboid", cuboid_points(0, 4.0, 0, 1.0, 0, 1.0))
    session.press("Mesh/Tet Mesh/Create Tet Mesh")
    session.settle()
    refused = "ERROR: The mesh Meshes/Tet 1 could not be updated; no results are stored"
    output = run(session, ended=refused)
    assert "ERROR: No valid material defined for shape: Geometry/Cuboid" in output
    assert refused in output
    assert "R = " not in output


def test_a_negative_frequency_is_refused_by_its_name(session):
    session.press("PHREEC/Solver/Create Solver")
    session.settle()
    with pytest.raises(Refused):
        session.edit(SOLVER, {"Frequency [MHz]": -2450.0})
    assert f'-2450 lies outside the range of "Frequency [MHz]" of "{SOLVER}", 0 to' in session.ui.messages.errors[-1]
    assert session.properties_of(SOLVER)["Frequency [MHz]"] == 0.0


def test_a_run_after_the_geometry_changed_solves_it_as_it_now_is_or_says_why_not(session):
    # The bar of 10 x 2 x 3 mm is drawn 20 mm long after its first run, and then 30 mm with a mesh that cannot be made.
    mesh_bar(session, "mm", (10.0, 2.0, 3.0))
    assert found(run(session))["Volumes"] == {"Cuboid": pytest.approx(60.0, rel=1e-9)}
    for length, settings in ((20.0, {}), (30.0, {"Maximum edge length": 1e-300})):
        session.edit("Geometry/Cuboid", {"Xmax": str(length)})
        if settings:
            session.edit(MESH, settings)
        session.settle()
        stored = session.ui.tree[f"{SOLVER}/Output"].version
        before = len(session.ui.output)
        session.select(SOLVER)
        session.press("PHREEC/Solver/Run Solver")
        session.wait_until(lambda: session.ui.tree[f"{SOLVER}/Output"].version != stored, seconds=300,
                           what="the run to end")
        session.settle()
        shown = "".join(session.ui.output[before:])
        if "ERROR: " not in shown:
            assert found(shown)["Volumes"] == {"Cuboid": pytest.approx(length * 6.0, rel=1e-9)}, length
