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

    # Long enough for the pulse to be fed in whole, which a run needs for its spectra.
    set_up(session, "Materials/Vacuum")
    session.edit(SOLVER, {"Max. timesteps": 2000})
    output = "".join(run(session))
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


@pytest.mark.parametrize("unit, impedance, shown", [("Ohm", "-50", "-50 Ohm"), ("Ohm", "0 - 1e3", "-1000 Ohm"),
                                                   ("kOhm", "-0.05", "-0.05 kOhm")])
def test_a_lumped_port_that_feeds_the_field_is_refused_by_its_name(session, unit, impedance, shown):
    # The impedance is an expression, which no range refuses where it is typed; the refusal gives it as typed.
    session.edit("Units", {"Resistance": unit})
    session.settle()
    set_up(session, "Materials/Vacuum", ports=False)
    add_lumped_port(session, 1, impedance)
    output = "".join(run(session))
    assert f'"Impedance" of {SOLVER}/Ports/1 is {shown}; it must be at least 0.' in output, output
    assert "Starting solver run" not in output and "successfully completed" not in output
    tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
    assert not [name for name in tree if "/Results/" in name and not name.endswith("/Output")], tree


def test_settings_that_no_run_can_serve_are_refused_by_their_names_before_it(session):
    # Each was once run: an energy level of -1 to the last step as a success, one of 2 into a Python traceback, an
    # excitation of amplitude 0 into curves of a zero signal, and "1,5e9" as the two frequencies 1 Hz and 5e9 Hz.
    set_up(session, "Materials/Vacuum")
    session.select(SOLVER)
    session.settle()
    session.press("OpenEMS/Field Dumps/Add Field Dump")
    session.settle()
    dump = f"{SOLVER}/Field Dumps/field dump 1"
    good = {SOLVER: {"Energy stop level": 1e-5, "Ports": "1", "Fmin": 8e9, "Fmax": 12e9}, dump: {"Frequencies": "1e10"}}
    level = "; it must lie above 0 and below 1."
    listed = "; write the frequencies as numbers separated by commas, such as 2.4, 5."
    cases = [
        (SOLVER, {"Energy stop level": -1.0}, f'"Energy stop level" of {SOLVER} is -1{level}'),
        (SOLVER, {"Energy stop level": 0.0}, f'"Energy stop level" of {SOLVER} is 0{level}'),
        (SOLVER, {"Energy stop level": 1.0}, f'"Energy stop level" of {SOLVER} is 1{level}'),
        (SOLVER, {"Energy stop level": 2.0}, f'"Energy stop level" of {SOLVER} is 2{level}'),
        (SOLVER, {"Ports": "1(0)"}, f'"Ports" of {SOLVER} is "1(0)": the excitation (1(0)) excites no port, since its '
                                    "amplitude is 0."),
        (SOLVER, {"Ports": "1, 1(-0)"}, "excites no port, since its amplitude is 0."),
        (SOLVER, {"Ports": "1(1e300)"}, 'Excitation amplitude "1e300" is outside the sizes from 1e-15 to 1e15'),
        (SOLVER, {"Ports": "1(0,5)"}, 'Invalid excitation amplitude "0,5", which uses a decimal comma; write 0.5'),
        (SOLVER, {"Fmin": 12e9, "Fmax": 8e9}, f'"Fmax" of {SOLVER} is 8e+09 and "Fmin" 1.2e+10; the pulse needs a band'),
        (dump, {"Frequencies": "abc"}, f'"Frequencies" of {dump} is "abc": "abc" is not a number{listed}'),
        (dump, {"Frequencies": "1e400"}, f'"Frequencies" of {dump} is "1e400": "1e400" lies outside the range of '
                                         f"numbers{listed}"),
        (dump, {"Frequencies": "1,5e10"}, f'"Frequencies" of {dump} is "1,5e10": "1,5e10" uses a decimal comma; write '
                                          "1.5e10, or, for two frequencies, 1, 5e10."),
        (dump, {"Frequencies": "0"}, f'"Frequencies" of {dump} is "0": "0" is no frequency, which must lie above 0'),
    ]
    for entity, settings, message in cases:
        session.edit(entity, settings)
        session.settle()
        output = "".join(run(session))
        assert "ERROR: OpenEMS solver failed (" in output and message in output, (settings, output)
        assert "Starting solver run" not in output and "successfully completed" not in output, (settings, output)
        assert "stod" not in output and "Traceback" not in output, (settings, output)
        tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})
        assert not [name for name in tree["BaseTypes.List"] if "/Results/" in name and not name.endswith("/Output")]
        session.edit(entity, good[entity])
        session.settle()


def test_a_run_too_short_for_a_spectrum_names_the_setting_that_gives_it_its_steps(session):
    # One step records one sample at each port; the field solver's reader once failed on it with a Python IndexError.
    set_up(session, "Materials/Vacuum")
    session.edit(SOLVER, {"Max. timesteps": 1})
    session.settle()
    output = "".join(run(session))
    assert "ERROR: OpenEMS solver failed (" in output, output
    assert 'too few for a spectrum: it ended within its first time steps (raise "Max. timesteps")' in output, output
    assert "IndexError" not in output and "successfully completed" not in output, output
    tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})
    assert not [name for name in tree["BaseTypes.List"] if "/Results/" in name and not name.endswith("/Output")]
