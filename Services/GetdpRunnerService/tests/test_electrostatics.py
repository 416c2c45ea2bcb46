"""Spherical capacitors solved by the real GetDP in a real session, against their closed forms."""

import re
import shutil
from pathlib import Path

import numpy
import pytest
from electrostatics import SOLVER, ball, cell_fields, mesh, node_potentials, set_potential, solve, surface_potentials
from headless.rubberbands import cylinder_points, sphere_points
from modelling import draw

VOLTS = 10.0


# The potentials are typed in the project's voltage unit, and every result is in volts and volts per metre.
@pytest.mark.parametrize("unit, scale, voltage_unit, volts_per_unit", [("m", 1.0, "V", 1.0), ("mm", 1e-3, "kV", 1e3)])
def test_a_charged_ball_in_a_grounded_sphere_follows_the_closed_form(session, unit, scale, voltage_unit,
                                                                      volts_per_unit):
    a, b = 1.0, 3.0
    session.edit("Units", {"Dimension": unit, "Voltage": voltage_unit})
    session.settle()
    conductor = ball(session, a, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    volts = VOLTS * volts_per_unit
    mesh(session, b, 0.3 * a)
    solve(session)
    assert "ERROR" not in session.ui.output

    potential, points, values = node_potentials(session)
    assert potential["Unit"] == "V"
    r = numpy.linalg.norm(points, axis=1)
    exact = volts * (1 / r - 1 / b) / (1 / a - 1 / b)
    assert len(values) > 500
    assert numpy.abs(values - exact).max() < 0.02 * volts

    # The field is in volts per metre whatever the model's unit: E = V a b / ((b - a) r^2), pointing outwards.
    field, centres, vectors = cell_fields(session)
    assert field["Unit"] == "V/m"
    rc = numpy.linalg.norm(centres, axis=1)
    exact_field = volts * a * b / ((b - a) * rc ** 2) / scale
    radial = (vectors * centres).sum(axis=1) / rc
    assert numpy.median(numpy.abs(radial / exact_field - 1)) < 0.05
    assert numpy.mean(radial) / numpy.mean(exact_field) == pytest.approx(1, abs=0.05)
    assert numpy.allclose(numpy.linalg.norm(vectors, axis=1), numpy.abs(radial), rtol=0.2, atol=0.02 * volts / scale)

    # Every surface of the mesh has its own result, with the volume's potentials: the conductor's is the applied one.
    names = session.execute_as_service("Model", "Model.FolderItems.GetList",
                            {"Folder": f"{SOLVER}/Results/Potential/Surface", "Recursive": False})["BaseTypes.List"]
    assert f"{SOLVER}/Results/Potential/Surface/Sphere" in names
    surface = session.execute_as_service("ResultProbe", "Probe.Result", {"Name": f"{SOLVER}/Results/Potential/Surface/Sphere"})
    assert surface["PointScalars"] and numpy.allclose(surface["PointScalars"], volts)


def test_a_dielectric_shell_gives_the_series_closed_form(session):
    a, c, b = 1.0, 1.5, 3.0
    eps_inner, eps_outer = 4.0, 1.0
    conductor = ball(session, a, "Materials/PEC", priority=2.0)
    ball(session, c, "Materials/Glass", priority=1.0)
    set_potential(session, conductor, VOLTS)
    mesh(session, b, 0.25 * a)
    solve(session)
    assert "ERROR" not in session.ui.output

    # The same charge Q passes both layers: V = Q / (4 pi eps0) ((1/a - 1/c) / eps1 + (1/c - 1/b) / eps2).
    charge = VOLTS / ((1 / a - 1 / c) / eps_inner + (1 / c - 1 / b) / eps_outer)
    _, points, values = node_potentials(session)
    r = numpy.linalg.norm(points, axis=1)
    exact = numpy.where(r < c, VOLTS - charge / eps_inner * (1 / a - 1 / r), charge / eps_outer * (1 / r - 1 / b))
    assert numpy.abs(values - exact).max() < 0.02 * VOLTS
    # The potential at the interface lies far from that of a uniform dielectric.
    uniform = VOLTS * (1 / c - 1 / b) / (1 / a - 1 / b)
    assert abs(charge / eps_outer * (1 / c - 1 / b) - uniform) > 0.1 * VOLTS


def test_the_outer_boundary_takes_the_solvers_boundary_potential(session):
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    mesh(session, 3.0, 0.5)
    session.press("GetDP/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Boundary potential": VOLTS})
    session.settle()
    session.select(SOLVER)
    session.press("GetDP/Solver/Run Solver")
    session.wait_until(lambda: f"{SOLVER}/Output" in session.ui.tree, seconds=600, what="the run to end")
    session.wait_until_unlocked()
    _, _, values = node_potentials(session)
    assert numpy.allclose(values, VOLTS, atol=1e-6 * VOLTS)


def test_the_second_build_runs_only_its_own_solvers_with_getdp(session):
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, VOLTS, page="ElmerFEM")
    mesh(session, 3.0, 0.5)
    session.press("GetDP/Solver/Create Solver")
    session.settle()
    session.select(SOLVER)
    session.press("ElmerFEM/Solver/Run Solver")
    session.wait_for_output("ERROR: No solver item has been selected.")

    solve(session, "Solvers/ElmerFEM1", page="ElmerFEM")
    assert "Elmer FEM solver started: ElmerFEM1" in session.ui.output
    potential, _, values = node_potentials(session, "Solvers/ElmerFEM1")
    assert potential["Unit"] == "V" and values.max() == pytest.approx(VOLTS, rel=1e-6)
    assert f"{SOLVER}/Results/Potential/Volume" not in session.ui.tree


def test_a_debugging_run_keeps_its_folder_with_the_inputs_and_text_copies(session):
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    mesh(session, 3.0, 0.5)
    session.press("GetDP/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Debug": True})
    session.settle()
    solve(session, create=False)
    marker = "WARNING: The working folder has not been deleted for debugging purposes: "
    assert f"\n\n{marker}" in session.ui.output
    folder = Path(session.ui.output.split(marker)[1].splitlines()[0])
    try:
        files = {path.name for path in folder.iterdir()}
        assert {"model.msh", "model.pro", "potential.pos", "efield.pos", "potential.vtu", "efield.vtu"} <= files
        assert folder.stat().st_mode & 0o077 == 0
        assert (folder / "model.msh").read_text().startswith("$MeshFormat\n2.2 0 8\n")
        # The copy holds the field in volts per metre, as the stored result does.
        copy = (folder / "efield.vtu").read_text().splitlines()
        vectors = numpy.array([line.split() for line in copy[copy.index("VECTORS vectors float") + 1:]], dtype=float)
        _, _, stored = cell_fields(session)
        assert numpy.allclose(vectors, stored, rtol=1e-6)
    finally:
        shutil.rmtree(folder)


@pytest.mark.parametrize("volts", [1e40, 1e37])
def test_a_potential_beyond_the_range_of_stored_results_is_refused_in_those_words(session, volts):
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, volts)
    mesh(session, 3.0, 0.5)
    solve(session)
    tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
    if volts > 3.4e38:
        # The first potential beyond the range, which lies between 3.4e38 V and the conductor's 1e40 V.
        assert re.search(r"ERROR: GetDP computed a potential of [0-9.]+e\+(39|40) V, which exceeds the range of "
                         r"stored results \(3\.4e\+38\); no results are stored", session.ui.output), session.ui.output
        assert "no finite number" not in session.ui.output
        assert not [name for name in tree if "/Results" in name]
    else:
        assert "ERROR" not in session.ui.output
        _, _, potentials = node_potentials(session)
        assert potentials.max() == pytest.approx(volts, rel=1e-6)


def test_a_conductor_without_a_potential_is_one_potential_between_those_around_it(session):
    # A metal body is an equipotential, whatever its potential: one at 10 V beside a second, uncharged one.
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    before = set(session.execute_as_service("Model", "Model.FolderItems.GetList",
                                            {"Folder": "Geometry", "Recursive": False})["BaseTypes.List"])
    draw(session, "Sphere", sphere_points(2.0, 0, 0, 0.6))
    (floating,) = set(session.execute_as_service("Model", "Model.FolderItems.GetList",
                                                 {"Folder": "Geometry", "Recursive": False})["BaseTypes.List"]) - before
    session.edit(floating, {"Material": "Materials/PEC"})
    session.settle()
    mesh(session, 4.0, 0.25)
    solve(session)
    assert "ERROR" not in session.ui.output and "WARNING" not in session.ui.output, session.ui.output
    values = surface_potentials(session, floating)
    assert len(values) > 50
    assert values.max() - values.min() < 1e-6 * VOLTS, (values.min(), values.max())
    assert 0.1 * VOLTS < values.mean() < 0.9 * VOLTS


def test_a_potential_on_a_shape_left_out_of_the_mesh_is_not_dropped_without_a_word(session):
    # The ball at 10 V is not meshed; the glass around it is, and fills its place.
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    session.edit(conductor, {"Consider for meshing": False})
    ball(session, 1.5, "Materials/Glass")
    session.settle()
    mesh(session, 3.0, 0.3)
    solve(session)
    short = conductor.rpartition("/")[2]
    named = [line for line in session.ui.output.splitlines()
             if ("ERROR: " in line or "WARNING" in line) and short in line]
    if "ERROR: " in session.ui.output:
        assert named and f"{SOLVER}/Results" not in session.ui.tree, session.ui.output
    else:
        assert named, session.ui.output


def test_conductors_at_two_potentials_that_touch_once_a_dielectric_between_them_lost_its_overlaps_are_named(session):
    # A metal ball at 10 V in an air ball in a metal ball at 0 V. A metal's material adds 100 to its mesh priority, so
    # the air (priority 2) loses its whole volume to the outer metal (priority 1): the inner ball then touches the
    # outer one, and the 10 V reach no node of the field.
    outer = ball(session, 2.0, "Materials/PEC", priority=1.0)
    gap = ball(session, 1.5, "Materials/Air", priority=2.0)
    inner = ball(session, 1.0, "Materials/PEC", priority=3.0)
    set_potential(session, inner, VOLTS)
    set_potential(session, outer, 0.0)
    mesh(session, 4.0, 0.3)
    solve(session)
    lines = [line for line in session.ui.output.splitlines() if "ERROR: " in line or "WARNING" in line]
    assert any(gap.rpartition("/")[2] in line for line in lines), session.ui.output
    if "ERROR: " not in session.ui.output:
        _, _, values = node_potentials(session)
        assert values.max() == pytest.approx(VOLTS), "the 10 V of the inner ball are applied nowhere"


def turned_and_moved(axis, angle, origin):
    """A drawing plane turned by the angle (radians) about the axis and moved to the origin, and its rotation."""
    k = numpy.asarray(axis, dtype=float) / numpy.linalg.norm(axis)
    cross = numpy.array([[0, -k[2], k[1]], [k[2], 0, -k[0]], [-k[1], k[0], 0]])
    rotation = numpy.eye(3) + numpy.sin(angle) * cross + (1 - numpy.cos(angle)) * cross @ cross
    plane = numpy.eye(4)
    plane[:3, :3], plane[:3, 3] = rotation, origin
    return [float(value) for value in plane.flatten()], rotation


def cylinder(session, radius, length, material, priority, transform):
    before = set(session.execute_as_service("Model", "Model.FolderItems.GetList",
                                            {"Folder": "Geometry", "Recursive": False})["BaseTypes.List"])
    draw(session, "Cylinder", cylinder_points(0, 0, -length / 2, length / 2, radius), transform)
    (name,) = set(session.execute_as_service("Model", "Model.FolderItems.GetList",
                                             {"Folder": "Geometry", "Recursive": False})["BaseTypes.List"]) - before
    session.edit(name, {"Material": material, "Mesh priority": priority})
    session.settle()
    return name


# A coaxial capacitor, turned and moved off the origin: a metal tube at 0 V, an air gap and a metal rod at 10 V. A
# metal's material adds 100 to its shapes' "Mesh priority", so the gap typed as 2 between metals typed as 1 and 3 is
# lost whole, which is named, and the rod then touches the tube, which is refused; a gap above the metals is meshed,
# and the potential is V ln(b / rho) / ln(b / a) between the ends.
@pytest.mark.parametrize("gap_priority, rod_priority", [(2.0, 3.0), (200.0, 201.0)])
def test_a_turned_coaxial_capacitor_follows_the_closed_form_once_its_gap_is_meshed(session, gap_priority,
                                                                                    rod_priority):
    a, b, length = 0.4, 1.2, 6.0
    origin = numpy.array([0.5, -0.3, 0.2])
    transform, rotation = turned_and_moved((1, 2, 0.5), 0.9, origin)
    tube = cylinder(session, 1.6, length, "Materials/PEC", 1.0, transform)
    gap = cylinder(session, b, length, "Materials/Air", gap_priority, transform)
    rod = cylinder(session, a, length, "Materials/PEC", rod_priority, transform)
    set_potential(session, rod, VOLTS)
    set_potential(session, tube, 0.0)
    mesh(session, 5.8, 0.3)
    solve(session)

    if gap_priority < 100:
        lines = session.ui.output.splitlines()
        # The tube takes the gap's outer part, and the rod its core.
        assert f"WARNING: {gap} lies wholly inside {tube} (101: its own 1 and 100 of Materials/PEC) and {rod} (103: " \
               "its own 3 and 100 of Materials/PEC), whose priorities with their materials' are higher than its own " \
               "(2), and is not meshed." in lines, session.ui.output
        short = [name.rpartition("/")[2] for name in (tube, rod)]
        assert any(line.startswith(f"ERROR: {short[0]} at 0 V and {short[1]} at 10 V touch") for line in lines), \
            session.ui.output
        assert f"{SOLVER}/Results" not in session.ui.tree
        return

    assert "ERROR" not in session.ui.output and "WARNING" not in session.ui.output, session.ui.output
    _, points, values = node_potentials(session)
    local = (points - origin) @ rotation
    rho, z = numpy.hypot(local[:, 0], local[:, 1]), local[:, 2]
    between = (abs(z) < 1) & (rho > a - 1e-6) & (rho < b + 1e-6)
    assert between.sum() > 1000
    exact = VOLTS * numpy.log(b / rho[between]) / numpy.log(b / a)
    assert numpy.abs(values[between] - exact).max() < 0.01 * VOLTS

    # E = V / (rho ln(b / a)), pointing away from the axis.
    _, centres, vectors = cell_fields(session)
    local = (centres - origin) @ rotation
    rho, z = numpy.hypot(local[:, 0], local[:, 1]), local[:, 2]
    inside = (abs(z) < 1) & (rho > a) & (rho < b)
    radial = ((vectors @ rotation)[inside, :2] * local[inside, :2]).sum(axis=1) / rho[inside]
    assert numpy.median(numpy.abs(radial / (VOLTS / (rho[inside] * numpy.log(b / a))) - 1)) < 0.02


def test_a_potential_on_a_shape_that_lost_its_whole_volume_is_refused_by_name(session):
    # The glass's own priority 150 beats the metal's 0 plus its material's 100: the ball at 10 V is not meshed.
    ball(session, 2.0, "Materials/Glass", priority=150.0)
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    mesh(session, 4.0, 0.4)
    solve(session)
    lines = session.ui.output.splitlines()
    assert any(line.startswith(f"WARNING: {conductor} lies wholly inside ") for line in lines), session.ui.output
    assert f"ERROR: The \"Electrostatic Potential\" of {conductor} cannot act, because the shape lies wholly inside " \
           "shapes of higher \"Mesh priority\"" in session.ui.output, session.ui.output
    assert f"{SOLVER}/Results" not in session.ui.tree


# A spherical capacitor drawn whole, with nothing outside it: a metal shell 2.5..3, air inside, a metal ball of 1. The
# shell's outer surface is the whole outer boundary of the mesh, so the field between the electrodes is given by their
# potentials alone, whichever of them is the higher: V_ball + (V_shell - V_ball) (1 - 1/r) / (1 - 1/2.5).
@pytest.mark.parametrize("ball_volts, shell_volts", [(VOLTS, 0.0), (0.0, VOLTS)])
def test_a_capacitor_whose_outer_electrode_encloses_the_mesh_solves_at_either_polarity(session, ball_volts,
                                                                                      shell_volts):
    a, b = 1.0, 2.5
    shell = ball(session, 3.0, "Materials/PEC")
    hollow = ball(session, b, "Materials/Air")
    session.select(shell)
    session.press("Modeling/Modify/Boolean Subtract")
    session.ui.questions.pick_shapes(hollow)
    session.settle()
    ball(session, b, "Materials/Air")
    inner = ball(session, a, "Materials/PEC")
    set_potential(session, shell, shell_volts)
    set_potential(session, inner, ball_volts)
    session.press("Mesh/Tet Mesh/Create Tet Mesh")
    session.settle()
    session.edit("Meshes/Tet 1", {"Bounding sphere radius": 0.0, "Maximum edge length": 0.25,
                                  "Number of steps per circle": 48})
    session.settle()
    solve(session)
    assert "ERROR" not in session.ui.output, session.ui.output

    _, points, values = node_potentials(session)
    r = numpy.linalg.norm(points, axis=1)
    assert r.max() < b + 1e-6
    exact = ball_volts + (shell_volts - ball_volts) * (1 / a - 1 / r) / (1 / a - 1 / b)
    assert numpy.abs(values - exact).max() < 0.01 * VOLTS
    assert numpy.allclose(surface_potentials(session, shell), shell_volts)
