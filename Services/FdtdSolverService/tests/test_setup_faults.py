"""Set-ups that the solver refuses before anything runs, each with the reason at the end of the stored output."""

import pytest
from fdtd_session import MESH, SOLVER, draw_cuboid, run
from headless.replies import Refused


def set_up(session, shape_material=None, ports=True):
    draw_cuboid(session, 0, 0.02286, 0, 0.01016, 0, 0.03)
    if shape_material:
        session.edit("Geometry/Cuboid", {"Material": shape_material})
    session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
    session.settle()
    session.edit(MESH, {"Number of steps along diagonal": 40, "Maximum frequency": 12e9})
    session.press("OpenEMS/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Fmin": 8e9, "Fmax": 12e9, "Ports": "1", "Max. timesteps": 100})
    if ports:
        session.select(SOLVER)
        session.settle()
        session.press("OpenEMS/Ports/Add Waveguide Port")
        session.ui.questions.pick_faces(("Geometry/Cuboid", "f5"))
        session.settle()


def solve_unfinished(session, shape_material=None, ports=True):
    set_up(session, shape_material, ports)
    return "".join(run(session))


def test_a_shape_without_a_known_material_is_named_not_left_out(session):
    # The mesher refuses it and says why; the solver then stops rather than run on a mesh that is not current.
    failure = "ERROR: The mesh Meshes/Cartesian 1 could not be updated; no results are stored"
    set_up(session)
    session.select(SOLVER)
    session.settle()
    session.press("OpenEMS/Solver/Run Solver")
    session.wait_for_output(failure)
    session.wait_until_unlocked()
    output = session.ui.output
    assert output.count("Geometry/Cuboid does not have a valid material") == 1, output
    assert failure in output and "Starting solver run" not in output and '"Status"' not in output, output
    tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
    assert not [name for name in tree if "/Results" in name]


def test_a_solver_without_ports_says_so(session):
    output = solve_unfinished(session, "Materials/Vacuum", ports=False)
    assert "ERROR: OpenEMS solver failed (No ports defined)" in output, output


def test_a_material_that_no_field_can_fill_is_refused_by_its_name(session):
    # Once written into the script as it stood, and openEMS ran the unstable set-up to its last step. The edit is
    # refused now; a material stored before its range excluded 0, or imported, is refused at the run.
    for name in ["Permittivity (relative)", "Permeability (relative)"]:
        with pytest.raises(Refused):
            session.edit("Materials/Vacuum", {name: -2.0})
        assert (f'-2 lies outside the range of "{name}" of "Materials/Vacuum", above 0.'
                in session.ui.messages.errors[-1])
        assert session.properties_of("Materials/Vacuum")[name] == 1


def test_a_refused_run_keeps_the_results_of_the_run_before(session):
    def results():
        names = [*session.ui.tree.names(f"{SOLVER}/Results"), *session.ui.tree.names("Dataset")]
        return {name: session.ui.tree[name].id for name in names if name != f"{SOLVER}/Results/Output"}

    output = solve_unfinished(session, "Materials/Vacuum")
    assert "OpenEMS solver successfully completed" in output, output
    before = results()
    assert [name for name in before if "/1D Results/" in name] and "Dataset/OpenEMS1 - 1D" in before, before

    # A second port that would feed energy into the field refuses the next run.
    add_lumped_port(session, 2, "-50")
    output = "".join(run(session))
    assert f'"Impedance" of {SOLVER}/Ports/2 is -50 Ohm; it must be at least 0.' in output, output
    assert results() == before


def add_lumped_port(session, number, impedance):
    session.select(SOLVER)
    session.settle()
    session.press("OpenEMS/Ports/Add Lumped Port")
    session.settle()
    session.edit(f"{SOLVER}/Ports/{number}", {"Impedance": impedance, "Current direction": "Z", "Xmin": "0.01",
                                              "Xmax": "0.012", "Ymin": "0.004", "Ymax": "0.006", "Zmin": "0.01",
                                              "Zmax": "0.02"})


@pytest.mark.parametrize("impedance, shown", [("-50", "-50"), ("0 - 1e3", "-1000")])
def test_a_lumped_port_that_feeds_the_field_is_refused_by_its_name(session, impedance, shown):
    # The impedance is an expression, which no range refuses where it is typed.
    set_up(session, "Materials/Vacuum", ports=False)
    add_lumped_port(session, 1, impedance)
    output = "".join(run(session))
    assert f'"Impedance" of {SOLVER}/Ports/1 is {shown} Ohm; it must be at least 0.' in output, output
    assert "Starting solver run" not in output and "successfully completed" not in output
    tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
    assert not [name for name in tree if "/Results/" in name and not name.endswith("/Output")], tree
