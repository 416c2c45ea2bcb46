"""Runs that a user makes fail: each ends with a line that begins "ERROR: " and says why, stores no results, and
nothing after it says that the run went well."""

import pytest
from bravine_testing.back_end import development_back_end
from headless.rubberbands import cuboid_points

SERVICES = ["Model", "GeometryModelerService", "OrthoGridService", "VolumeMesherService", "FdtdSolverService",
            "TimeDomainService", "GetdpRunnerService"]
SUCCESS = ("finished", "completed", "success", "imported.")


@pytest.fixture(scope="module")
def back_end(tmp_path_factory):
    with development_back_end(tmp_path_factory.mktemp("installation"), SERVICES) as running:
        yield running


@pytest.fixture
def session(back_end):
    account = back_end.new_account("runs")
    with account.open_project(account.name) as opened:
        yield opened


def draw_box(session):
    session.press("Modeling/Create/Cuboid")
    session.ui.questions.answer_rubberband(cuboid_points(0, 10, 0, 10, 0, 10))
    session.settle()


def cartesian_mesh(session):
    session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
    session.settle()


def tet_mesh(session):
    session.press("Mesh/Tet Mesh/Create Tet Mesh")
    session.settle()


RUNS = {"FDTD": ("OpenEMS/Solver/Run Solver", "Solvers/OpenEMS1", "OpenEMS/Solver/Create Solver"),
        "FIT-TD": ("FIT-TD/Solver/Run Solver", "Solvers/FIT-TD1", "FIT-TD/Solver/Create Solver"),
        "GetDP": ("GetDP/Solver/Run Solver", "Solvers/GetDP1", "GetDP/Solver/Create Solver"),
        "Cartesian mesher": ("Mesh/Cartesian Mesh/Update Cartesian Mesh", "Meshes/Cartesian 1", None),
        "Tetrahedral mesher": ("Mesh/Tet Mesh/Update Tet Mesh", "Meshes/Tet 1", None)}


def stored(session, item):
    """What the run left below the solver or the mesh: results, plots and mesh data; the text of its output, which
    holds the error, is no result."""
    tree = session.execute_as_service("Model", "Model.FolderItems.GetList",
                                      {"Folder": item, "Recursive": True})["BaseTypes.List"]
    return [name for name in tree if ("/Results/" in name or name.endswith(("/Plot", "/Mesh")))
            and not name.endswith("/Output")]


def box(session):
    draw_box(session)


def box_with_material(session):
    draw_box(session)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.settle()


@pytest.mark.parametrize("kind, steps, error", [
    ("FDTD", [], "ERROR: The specified mesh does not exist: "),
    ("FDTD", [cartesian_mesh], "ERROR: Mesh cannot be created, because no shapes are selected for meshing."),
    ("FDTD", [box, cartesian_mesh], "ERROR: Object Geometry/Cuboid does not have a valid material assigned to it."),
    ("FDTD", [box_with_material, cartesian_mesh], "ERROR: OpenEMS solver failed (No ports defined)"),
    ("FIT-TD", [], "ERROR: Solvers/FIT-TD1: Solver creation failed. No mesh selected."),
    ("FIT-TD", [cartesian_mesh], "ERROR: Mesh cannot be created, because no shapes are selected for meshing."),
    ("FIT-TD", [box, cartesian_mesh], "ERROR: Solvers/FIT-TD1: Solver creation failed. The mesh Meshes/Cartesian 1 "
                                      "could not be updated; no results are stored"),
    ("GetDP", [], "ERROR: The specified mesh does not exist: "),
    ("GetDP", [tet_mesh], "ERROR: Mesh cannot be created, because no shapes are selected for meshing."),
    ("GetDP", [box, tet_mesh], "ERROR: No valid material defined for shape: Geometry/Cuboid"),
    ("Cartesian mesher", [cartesian_mesh], "ERROR: Mesh cannot be created, because no shapes are selected for meshing."),
    ("Cartesian mesher", [box, cartesian_mesh],
     "ERROR: Object Geometry/Cuboid does not have a valid material assigned to it."),
    ("Tetrahedral mesher", [tet_mesh], "ERROR: Mesh cannot be created, because no shapes are selected for meshing."),
    ("Tetrahedral mesher", [box, tet_mesh], "ERROR: No valid material defined for shape: Geometry/Cuboid"),
])
def test_a_run_without_a_model_to_work_on_says_why_and_stores_nothing(session, kind, steps, error):
    run, item, create = RUNS[kind]
    for step in steps:
        step(session)
    if create:
        session.press(create)
        session.settle()
    before = len(session.ui.output)
    session.select(item)
    session.settle()
    session.press(run)
    session.wait_until(lambda: error in session.ui.output[before:], seconds=300, what=error)
    session.wait_until_unlocked()
    session.settle()
    output = session.ui.output[before:]
    # Nothing after the first error says that the run went well.
    after = output[output.index("ERROR: "):].lower()
    assert not any(word in after for word in SUCCESS), output
    assert not stored(session, item), stored(session, item)
