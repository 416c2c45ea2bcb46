"""A GetDP that fails or cannot be started gives an error and no results."""

import shutil

import pytest
from conftest import SERVICES, open_project, start_back_end
from electrostatics import MESH, SOLVER, ball, mesh, node_potentials, set_potential, solve
from headless.replies import Refused


def failing(path):
    path.write_text("#!/bin/sh\necho 'Error: the problem cannot be solved'\nexit 3\n")
    path.chmod(0o755)


def missing(path):
    path.symlink_to(path.parent / "no-such-program")


def silent(path):
    """Succeeds without writing a result."""
    path.write_text("#!/bin/sh\nexit 0\n")
    path.chmod(0o755)


def empty(path):
    """Succeeds and leaves both result files empty."""
    path.write_text("#!/bin/sh\n: > potential.pos\n: > efield.pos\nexit 0\n")
    path.chmod(0o755)


def killed(path):
    path.write_text("#!/bin/sh\nkill -KILL $$\n")
    path.chmod(0o755)


# One tetrahedron as GetDP prints it: two tokens, the corners, three tokens, the values of the corners.
CORNERS = "4 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0"


def writing(potential, field):
    """Succeeds and writes the given records as the potential and the field."""
    def solver(path):
        path.write_text(f"#!/bin/sh\nprintf '{potential}' > potential.pos\nprintf '{field}' > efield.pos\nexit 0\n")
        path.chmod(0o755)
    solver.__name__ = "writing"
    return solver


def vanishing(path):
    """Fails and tries to take its working folder along, which its sandbox does not let it."""
    path.write_text('#!/bin/sh\nhere="$(pwd)"\ncd /\nrm -rf "$here"\nexit 3\n')
    path.chmod(0o755)


@pytest.mark.parametrize("solver, error", [(failing, "ERROR: GetDP failed with exit code 3"),
                                           (vanishing, "ERROR: GetDP failed with exit code 3; no results are stored\n"),
                                           (missing, "ERROR: Unable to run GETDP executable. Command line: "),
                                           (silent, "ERROR: GetDP wrote no results; no results are stored"),
                                           (empty, "ERROR: GetDP wrote an empty potential; no results are stored"),
                                           (killed, "ERROR: GetDP failed with signal 9 (Killed); no results are "
                                                    "stored"),
                                           (writing(f"{CORNERS} 1 1 nan 1\\n", f"{CORNERS}{' 0' * 12}\\n"),
                                            'ERROR: GetDP wrote the potential "nan", which is no finite number; no '
                                            'results are stored'),
                                           (writing(f"{CORNERS} 1 1 1 1\\n", f"{CORNERS}{' 0' * 11} abc\\n"),
                                            'ERROR: GetDP wrote "abc" where a finite number belongs; no results are stored'),
                                           # Finite, but beyond the single precision that results are stored in:
                                           # each component of the field fits, and its strength does not.
                                           (writing(f"{CORNERS} 1 1 1 1\\n", f"{CORNERS}{' 3e38 3e38 0' * 4}\\n"),
                                            "ERROR: GetDP computed a field strength of 4.24e+38 V/m, which exceeds the "
                                            "range of stored results (3.4e+38); no results are stored"),
                                           (writing(f"{CORNERS} 1 1 1 1\\n{CORNERS} 1\\n", f"{CORNERS}{' 0' * 12}\\n"),
                                            "ERROR: GetDP's result ends within the record of an element; no results "
                                            "are stored")])
def test_a_run_that_fails_stores_its_error_and_no_results(tmp_path, solver, error):
    with start_back_end(tmp_path, solver) as back_end:
        back_end.set_services("Development", SERVICES)
        with open_project(back_end) as session:
            conductor = ball(session, 1.0, "Materials/PEC")
            set_potential(session, conductor, 1.0)
            mesh(session, 3.0, 0.5)
            solve(session)
            assert error in session.ui.output, session.ui.output
            # Nothing after the error says that the run went well.
            after = "".join(session.ui.output).split(error)[-1].lower()
            assert "finished" not in after and "completed" not in after and "success" not in after, after
            tree = session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
            assert not [name for name in tree if "/Results" in name]
            assert f"{SOLVER}/Output" in tree
            if solver is failing:
                assert "the problem cannot be solved" in session.ui.output
            if solver is vanishing:
                assert "Unable to remove the temporary working directory" not in session.ui.output


def prying(path):
    """Reads what the services' variables name, the services' key among them, and fails."""
    path.write_text('#!/bin/sh\necho "variables: $(env | cut -d= -f1 | tr \'\\n\' \' \')"\n'
                    'cat "$BRAVINE_SERVER_CERT_KEY" "$BRAVINE_CERT_KEY" && echo "read the key"\n'
                    'ls "$HOME/.." "$XDG_DATA_HOME"; exit 3\n')
    path.chmod(0o755)


def test_getdp_runs_without_the_services_variables_keys_and_data(tmp_path):
    # GetDP evaluates the user's expressions and reads the files that he names; it runs in a sandbox as scripts do.
    with start_back_end(tmp_path, prying) as back_end:
        back_end.set_services("Development", SERVICES)
        with open_project(back_end) as session:
            set_potential(session, ball(session, 1.0, "Materials/PEC"), 1.0)
            mesh(session, 3.0, 0.5)
            solve(session)
            output = session.ui.output
    assert "ERROR: GetDP failed with exit code 3" in output and "variables:" in output
    assert "read the key" not in output and "PRIVATE KEY" not in output
    variables = next(line for line in output.splitlines() if line.startswith("variables:"))
    assert "BRAVINE" not in variables and "CERT" not in variables, variables
    assert str(back_end.installation.folder) not in output


def test_a_surface_that_getdp_printed_nothing_for_gets_no_result(tmp_path):
    def no_surfaces(path):
        """The real GetDP, whose surface tables come out empty."""
        path.write_text(f'#!/bin/sh\n"{shutil.which("getdp")}" "$@" || exit $?\n'
                        'for table in potential#*.pos; do : > "$table"; done\n')
        path.chmod(0o755)

    with start_back_end(tmp_path, no_surfaces) as back_end:
        back_end.set_services("Development", SERVICES)
        with open_project(back_end) as session:
            conductor = ball(session, 1.0, "Materials/PEC")
            set_potential(session, conductor, 1.0)
            mesh(session, 3.0, 0.5)
            solve(session)
            assert "ERROR" not in session.ui.output
            tree = session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
            assert f"{SOLVER}/Results/Potential/Volume" in tree and f"{SOLVER}/Results/E-Field" in tree
            assert not [name for name in tree if "/Results/Potential/Surface/" in name]


def test_a_solver_without_a_selection_or_mesh_says_so(session):
    session.press("GetDP/Solver/Create Solver")
    session.settle()
    session.select("Geometry")
    session.press("GetDP/Solver/Run Solver")
    session.wait_for_output("ERROR: No solver item has been selected.")
    session.select(SOLVER)
    session.press("GetDP/Solver/Run Solver")
    session.wait_for_output("ERROR: The specified mesh does not exist: ")


def test_a_mesh_that_fails_is_told_once_by_its_own_text_and_the_run_stores_nothing(session):
    # A mesh of nothing fails in the mesher, which says why; the solver then stops rather than read an old mesh.
    mesh(session, 3.0, 0.5)
    session.press("GetDP/Solver/Create Solver")
    session.settle()
    session.select(SOLVER)
    session.press("GetDP/Solver/Run Solver")
    session.wait_for_output(f"ERROR: The mesh {MESH} could not be updated; no results are stored")
    output = session.ui.output
    assert output.count("ERROR: Mesh cannot be created, because no shapes are selected for meshing.") == 1
    assert '"Status"' not in output and "Unable to read the specified tetrahedral mesh" not in output
    tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
    assert not [name for name in tree if "/Results" in name]


def test_a_mesh_of_a_higher_order_is_refused_in_the_words_of_its_choices(session):
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, 10.0)
    mesh(session, 3.0, 0.5)
    session.edit(MESH, {"Element order": "Medium (2)"})
    session.settle()
    session.press("GetDP/Solver/Create Solver")
    session.settle()
    session.select(SOLVER)
    session.press("GetDP/Solver/Run Solver")
    session.wait_for_output('ERROR: The mesh is of "Element order" "Medium (2)", and GetDP solves on meshes of order '
                            '"Low (1)" only: set the mesh\'s "Element order" to "Low (1)" and mesh again')
    assert "gmsh type" not in session.ui.output
    session.wait_until_unlocked()
    tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
    assert not [name for name in tree if "/Results" in name]


@pytest.mark.parametrize("permittivity", [0.0, -4.0])
def test_a_dielectric_without_a_positive_permittivity_is_refused_by_its_name(session, permittivity):
    conductor = ball(session, 1.0, "Materials/PEC", priority=2.0)
    ball(session, 1.5, "Materials/Glass", priority=1.0)
    set_potential(session, conductor, 10.0)
    # The edit is refused; a material stored before its range excluded 0, or imported, is refused at the run.
    with pytest.raises(Refused):
        session.edit("Materials/Glass", {"Permittivity (relative)": permittivity})
    assert (f'{permittivity:g} lies outside the range of "Permittivity (relative)" of "Materials/Glass", above 0.'
            in session.ui.messages.errors[-1])
    assert session.properties_of("Materials/Glass")["Permittivity (relative)"] > 0
    tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
    assert not [name for name in tree if "/Results" in name]


# A potential that nothing else in a problem file reads as: the stand-in below fails the problem that holds it.
FAILING_POTENTIAL = 12.3456789


def failing_once_changed(path):
    """GetDP itself, but for a problem whose conductor carries FAILING_POTENTIAL, which it fails as GetDP fails."""
    path.write_text(f'#!/bin/sh\nif grep -qs "{FAILING_POTENTIAL}" ./*.pro; then echo "Error: the problem cannot be '
                    f'solved"; exit 3; fi\nexec {shutil.which("getdp")} "$@"\n')
    path.chmod(0o755)


def test_a_run_that_fails_keeps_the_results_of_the_run_before(tmp_path):
    with start_back_end(tmp_path, failing_once_changed) as back_end:
        back_end.set_services("Development", SERVICES)
        with open_project(back_end) as session:
            conductor = ball(session, 1.0, "Materials/PEC", priority=2.0)
            ball(session, 1.5, "Materials/Glass", priority=1.0)
            set_potential(session, conductor, 10.0)
            mesh(session, 3.0, 0.5)
            solve(session)
            results = {name: session.ui.tree[name].id for name in session.ui.tree.names(f"{SOLVER}/Results")}
            assert f"{SOLVER}/Results/Potential/Volume" in results, results
            _, _, potentials = node_potentials(session)

            set_potential(session, conductor, FAILING_POTENTIAL)
            session.settle()
            before = len(session.ui.output)
            solve(session, create=False)
            error = "ERROR: GetDP failed with exit code 3"
            session.wait_until(lambda: error in "".join(session.ui.output[before:]), what=error)
            session.wait_until_unlocked()
            session.settle()
            # The output is the failed run's; the results are still those of the run before, whole.
            assert {name: session.ui.tree[name].id for name in session.ui.tree.names(f"{SOLVER}/Results")} == results
            assert (node_potentials(session)[2] == potentials).all()


def test_a_mesh_that_fails_after_a_good_one_keeps_it_and_the_solver_is_refused_by_its_name(tmp_path):
    # gmsh's process is ended by its signal while it meshes the volumes of a finer mesh.
    fault = tmp_path / "gmsh-fault"
    with start_back_end(tmp_path, probes=("ResultProbe", "MeshProbe"),
                        variables={"BRAVINE_MESHER_TEST_FAULT_FILE": str(fault)}) as back_end:
        back_end.set_services("Development", [*SERVICES, "MeshProbe"])
        with open_project(back_end) as session:
            conductor = ball(session, 1.0, "Materials/PEC", priority=2.0)
            ball(session, 1.5, "Materials/Glass", priority=1.0)
            set_potential(session, conductor, 10.0)
            mesh(session, 3.0, 0.5)
            solve(session)
            results = {name: session.ui.tree[name].id for name in session.ui.tree.names(f"{SOLVER}/Results")}
            assert f"{SOLVER}/Results/Potential/Volume" in results, results
            _, _, potentials = node_potentials(session)
            good = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
            assert good["Valid"]

            session.edit(MESH, {"Number of steps per circle": 64})
            session.settle()
            fault.write_text("kill 3")
            before = len(session.ui.output)
            solve(session, create=False)
            run = "".join(session.ui.output[before:])
            assert "ERROR: gmsh was ended by signal 9 (Killed) while generating the volume mesh" in run, run
            assert f"ERROR: The mesh {MESH} could not be updated; no results are stored" in run, run
            kept = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
            assert {key: kept.get(key) for key in ("Valid", "DataID", "Items")} == {
                key: good[key] for key in ("Valid", "DataID", "Items")}
            assert {name: session.ui.tree[name].id for name in session.ui.tree.names(f"{SOLVER}/Results")} == results
            assert (node_potentials(session)[2] == potentials).all()

            # Once gmsh meshes again, the solver runs on the finer mesh.
            fault.write_text("")
            solve(session, create=False)
            finer = session.execute_as_service("MeshProbe", "Probe.Mesh", {"Name": MESH})
            assert finer["Valid"] and finer["DataID"] != good["DataID"]
            assert sum(item["Tets"] for item in finer["Items"].values()) > sum(
                item["Tets"] for item in good["Items"].values())
            assert len(node_potentials(session)[2]) > len(potentials)
