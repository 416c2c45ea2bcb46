"""A cavity drawn, meshed and solved in a real session; its ringing is read back from the stored curve."""

import json
import math
import sys
from pathlib import Path

import numpy
import pytest
from headless.replies import Refused

sys.path.insert(0, str(Path(__file__).parents[2] / "OrthoGridService" / "tests"))
from test_meshing import create_mesh, draw_cuboid, update  # noqa: E402

SOLVER = "Solvers/FIT-TD1"
MESH = "Meshes/Cartesian 1"
TE101 = 299792458.0 / 2 * math.sqrt(1 / 0.024 ** 2 + 1 / 0.020 ** 2)


def mesh_cavity(session, unit, permittivity=1.0):
    """A 24 x 16 x 20 mm box on cells of 2 mm, in the project's dimension `unit`."""
    scale = {"mm": 1.0, "m": 1e-3}[unit]
    session.edit("Units", {"Dimension": unit, "Frequency": "GHz"})
    if permittivity != 1.0:
        session.edit("Materials/Vacuum", {"Permittivity (relative)": permittivity})
    draw_cuboid(session, 0, 24 * scale, 0, 16 * scale, 0, 20 * scale)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    create_mesh(session)
    session.edit(MESH, {"Maximum edge length": 2 * scale})
    output = update(session)
    assert "ERROR" not in output


def set_up_solver(session, steps, band):
    session.press("FIT-TD/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Timesteps": steps})
    session.edit(f"{SOLVER}/Signal Types/DefaultSignal", {"Minimum frequency": band[0], "Maximum frequency": band[1]})
    session.select(SOLVER)
    session.press("FIT-TD/Port/Add Port")
    session.settle()
    session.edit(f"{SOLVER}/Ports/Port0", {"Excitation Axis": "Y-Axis"})
    session.select(SOLVER)
    session.press("FIT-TD/Monitor/Add Monitor")
    session.settle()
    session.edit(f"{SOLVER}/Monitors/Monitor0", {"Domain": "Time", "Observed Volume": "Center-Point", "Quantity": "Y",
                                                 "Geometry": "Edge"})
    session.settle()


def add_field_transform(session, gigahertz, sampling_rate):
    """A second monitor, "Monitor1", that transforms the whole grid at one frequency."""
    session.select(SOLVER)
    session.press("FIT-TD/Monitor/Add Monitor")
    session.settle()
    session.edit(f"{SOLVER}/Monitors/Monitor1", {"Filter frequency": gigahertz, "Sampling rate": sampling_rate})


def run(session):
    before = len(session.ui.output)
    session.select(SOLVER)
    session.press("FIT-TD/Solver/Run Solver")
    session.wait_until(lambda: f"{SOLVER}: run finished." in "".join(session.ui.output[before:])
                       or "ERROR: " in "".join(session.ui.output[before:]), seconds=600, what="the run to end")
    session.wait_until_unlocked()
    session.settle()
    return "".join(session.ui.output[before:])


def curve(session):
    plot = f"{SOLVER}/Monitors/Monitor0/Plot"
    (name,) = [item for item in session.ui.tree.names(plot) if item != plot]
    points = json.loads(json.dumps(session.execute_as_service("CurveProbe", "Probe.Curve", {"Name": name})))["Data"]
    times = numpy.array([point["Time"] for point in points])
    values = numpy.array([point["Values"] for point in points], dtype=float).reshape(len(points), -1)[:, 0]
    return name, times, values


def strongest_line(times, values, low, high):
    """The peak of the Hann-windowed transform after the pulse, refined on a fine grid of frequencies."""
    skip = len(times) // 10
    t, v = times[skip:], values[skip:] * numpy.hanning(len(times) - skip)
    def magnitude(f):
        return abs(numpy.sum(v * numpy.exp(-2j * math.pi * f * t)))
    coarse = numpy.arange(low, high, 0.25 / (t[-1] - t[0]))
    best = coarse[numpy.argmax([magnitude(f) for f in coarse])]
    fine = numpy.linspace(best - 0.25 / (t[-1] - t[0]), best + 0.25 / (t[-1] - t[0]), 201)
    return fine[numpy.argmax([magnitude(f) for f in fine])]


@pytest.mark.parametrize("unit", ["mm", "m"])
def test_a_vacuum_cavity_rings_at_its_lowest_mode(session, unit):
    mesh_cavity(session, unit)
    set_up_solver(session, 20000, (7, 13))
    output = run(session)
    assert "Solver setup successful." in output and "ERROR" not in output, output
    name, times, values = curve(session)
    assert name.endswith("_Monitor0") and name.rsplit("/", 1)[-1].startswith("Ey(")
    assert len(times) == len(values) == 20000
    assert numpy.all(numpy.isfinite(values))
    assert numpy.max(numpy.abs(values[-5000:])) < 1.5 * numpy.max(numpy.abs(values[2000:7000]))
    frequency = strongest_line(times, values, 8e9, 11.5e9)
    assert frequency == pytest.approx(TE101, rel=0.005)

    report = session.ui.tree.names(SOLVER)
    assert f"{SOLVER}/Output" in report


def test_graded_cells_ring_at_the_same_mode(session):
    """The right half of the box asks for cells of 1.5 mm, the left half keeps the mesh's 2 mm."""
    session.edit("Units", {"Dimension": "mm", "Frequency": "GHz"})
    draw_cuboid(session, 0, 12, 0, 16, 0, 20)
    draw_cuboid(session, 12, 24, 0, 16, 0, 20)
    for name in ("Geometry/Cuboid", "Geometry/Cuboid_1"):
        session.edit(name, {"Material": "Materials/Vacuum"})
    session.edit("Geometry/Cuboid_1", {"Maximum edge length": 1.5})
    create_mesh(session)
    session.edit(MESH, {"Maximum edge length": 2})
    assert "ERROR" not in update(session)
    assert session.execute_as_service("CartesianProbe", "Probe.Mesh", {"Name": MESH})["Lines"][0] > 13
    set_up_solver(session, 20000, (7, 13))
    output = run(session)
    assert "ERROR" not in output, output
    _, times, values = curve(session)
    assert strongest_line(times, values, 8e9, 11.5e9) == pytest.approx(TE101, rel=0.005)


def test_metal_inside_a_larger_box_bounds_the_cavity_below_it(session):
    """A 30 mm high box whose upper 10 mm are metal rings like the 20 mm cavity."""
    session.edit("Units", {"Dimension": "mm", "Frequency": "GHz"})
    draw_cuboid(session, 0, 24, 0, 16, 0, 20)
    draw_cuboid(session, 0, 24, 0, 16, 20, 30)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.edit("Geometry/Cuboid_1", {"Material": "Materials/PEC"})
    create_mesh(session)
    session.edit(MESH, {"Maximum edge length": 2})
    assert "ERROR" not in update(session)
    set_up_solver(session, 20000, (7, 13))
    output = run(session)
    assert "ERROR" not in output, output
    _, times, values = curve(session)
    assert strongest_line(times, values, 8e9, 11.5e9) == pytest.approx(TE101, rel=0.005)


def test_a_metal_block_with_space_on_all_its_sides_leaves_the_ringing_bounded(session):
    """A PEC block inside the box, off the centre and clear of every wall: the field that rings around it keeps its
    size for 30000 steps, where one-way links at the block's faces once made it grow without bound."""
    session.edit("Units", {"Dimension": "mm", "Frequency": "GHz"})
    draw_cuboid(session, 0, 24, 0, 16, 0, 20)
    draw_cuboid(session, 16, 20, 10, 14, 12, 16)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.edit("Geometry/Cuboid_1", {"Material": "Materials/PEC"})
    create_mesh(session)
    session.edit(MESH, {"Maximum edge length": 2})
    assert "ERROR" not in update(session)
    set_up_solver(session, 30000, (7, 13))
    output = run(session)
    assert "run finished" in output and "ERROR" not in output and "Exception" not in output, output
    _, times, values = curve(session)
    assert len(values) == 30000 and numpy.all(numpy.isfinite(values))
    after_pulse = numpy.max(numpy.abs(values[3000:6000]))
    assert after_pulse > 0
    assert numpy.max(numpy.abs(values[-3000:])) < 1.2 * after_pulse


@pytest.mark.parametrize("geometry", ["Edge", "Node"])
def test_a_point_monitor_in_metal_is_run_with_a_warning_and_every_curve_names_where_its_value_lies(session, geometry):
    """The centre of a 24 x 16 x 60 mm mesh whose upper 40 mm are metal lies in the metal: Ey there is held at 0."""
    session.edit("Units", {"Dimension": "mm", "Frequency": "GHz"})
    draw_cuboid(session, 0, 24, 0, 16, 0, 20)
    draw_cuboid(session, 0, 24, 0, 16, 20, 60)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.edit("Geometry/Cuboid_1", {"Material": "Materials/PEC"})
    create_mesh(session)
    session.edit(MESH, {"Maximum edge length": 2})
    assert "ERROR" not in update(session)
    set_up_solver(session, 2000, (7, 13))
    session.edit(f"{SOLVER}/Ports/Port0", {"Location selection": "Free"})
    session.edit(f"{SOLVER}/Ports/Port0", {"X-Coordinate": 3, "Y-Coordinate": 2, "Z-Coordinate": 3})
    session.edit(f"{SOLVER}/Monitors/Monitor0", {"Geometry": geometry})
    output = run(session)
    mesh = session.execute_as_service("CartesianProbe", "Probe.Mesh", {"Name": MESH})
    x, y, z = ((count - 1) // 2 for count in mesh["Lines"])
    assert mesh["Z"][z] > 20
    # On its edge, Ey of the centre node lies from the node's y line to the next.
    where = f"({x},{y}.5,{z})" if geometry == "Edge" else f"({x},{y},{z})"
    assert (f"WARNING: {SOLVER}/Monitors/Monitor0 observes Ey{where} where the field is held at 0 (in metal, "
            "outside every shape or on the boundary of the grid): its curve is 0 throughout.") in output, output
    assert "run finished" in output and "ERROR" not in output, output
    name, _, values = curve(session)
    assert name.rsplit("/", 1)[-1] == f"Ey{where}_Monitor0"
    assert len(values) == 2000 and not numpy.any(values)


def test_permittivity_four_halves_the_frequency(session):
    mesh_cavity(session, "mm", permittivity=4.0)
    set_up_solver(session, 20000, (3.5, 6.5))
    output = run(session)
    assert "ERROR" not in output, output
    _, times, values = curve(session)
    assert strongest_line(times, values, 4e9, 5.75e9) == pytest.approx(TE101 / 2, rel=0.005)


def test_a_conducting_filling_damps_the_ringing_or_is_refused_by_its_name(session):
    # 0.05 S/m damps the field as exp(-sigma t / (2 eps0)), by e in 0.35 ns: nothing of the ringing is left after the
    # pulse. A conductivity passed over would leave the ringing of vacuum.
    session.edit("Materials/Vacuum", {"Conductivity": 0.05})
    mesh_cavity(session, "mm")
    set_up_solver(session, 1500, (7, 13))
    output = run(session)
    if "ERROR" in output:
        assert '"Conductivity"' in output, output
        assert f"{SOLVER}/Monitors/Monitor0/Plot" not in session.ui.tree
    else:
        _, times, values = curve(session)
        assert numpy.max(numpy.abs(values[-375:])) < 0.01 * numpy.max(numpy.abs(values)), output


def test_a_material_changed_after_meshing_is_solved_as_it_is_now(session):
    # The mesh was made in vacuum; the run brings it up to date rather than solve the old one.
    mesh_cavity(session, "mm")
    session.edit("Materials/Vacuum", {"Permittivity (relative)": 4.0})
    session.settle()
    set_up_solver(session, 20000, (3.5, 6.5))
    output = run(session)
    assert "ERROR" not in output, output
    _, times, values = curve(session)
    assert strongest_line(times, values, 4e9, 5.75e9) == pytest.approx(TE101 / 2, rel=0.005)


def test_a_solver_without_a_port_says_why_it_cannot_run(session):
    mesh_cavity(session, "mm")
    session.press("FIT-TD/Solver/Create Solver")
    session.settle()
    output = run(session)
    assert f"ERROR: {SOLVER}: Solver creation failed. At least one signal and port have to be defined." in output


def test_a_second_run_replaces_the_results_of_the_first_and_stores_the_transformed_field(session):
    mesh_cavity(session, "mm")
    set_up_solver(session, 1500, (7, 13))
    add_field_transform(session, 9.75, 3)
    series = []
    for _ in range(2):
        output = run(session)
        assert "ERROR" not in output, output
        series.append(session.execute_as_service("Model", "Model.FolderItems.GetList",
                                                 {"Folder": "Dataset", "Recursive": True})["BaseTypes.List"])
    # The curves' series of the second run take the place of the first run's, under the same names.
    assert series[0] and sorted(series[1]) == sorted(series[0]), series
    names = session.ui.tree.names(SOLVER)
    assert names.count(f"{SOLVER}/Output") == 1
    assert names.count(f"{SOLVER}/Monitors/Monitor1/Plot") == 1
    assert names.count(f"{SOLVER}/Ports/Port0/Plot") == 1
    report = session.execute_as_service("Model", "Model.Entities.GetInformationFromName", {"Model.Entities.NameList": [f"{SOLVER}/Monitors/Monitor1/Plot"]})
    assert report["Model.Entities.TypeList"] == ["EntityResult3D"]


def test_a_field_transform_outside_the_signals_band_is_not_stored_and_the_run_says_why(session):
    mesh_cavity(session, "mm")
    set_up_solver(session, 1500, (7, 13))
    add_field_transform(session, 40, 2)
    output = run(session)
    assert "ERROR" not in output, output
    assert (f"WARNING: {SOLVER}/Monitors/Monitor1 is not stored: it is undefined at 40 GHz, since the spectrum of the "
            "excitation is 0 there.") in output
    names = session.ui.tree.names(SOLVER)
    assert f"{SOLVER}/Monitors/Monitor1/Plot" not in names
    assert f"{SOLVER}/Monitors/Monitor0/Plot" in names


def test_a_permittivity_that_no_time_step_can_make_stable_is_refused_by_its_name(session):
    """A negative permittivity makes the fields grow whatever the step: the edit is refused, and a material stored
    before its range excluded 0, or imported, is refused when the solver is set up."""
    with pytest.raises(Refused):
        session.edit("Materials/Vacuum", {"Permittivity (relative)": -2.0})
    assert ('-2 lies outside the range of "Permittivity (relative)" of "Materials/Vacuum", above 0.'
            in session.ui.messages.errors[-1])
    assert session.properties_of("Materials/Vacuum")["Permittivity (relative)"] == 1


def test_a_port_in_metal_is_refused(session):
    """The centre node of a box whose middle is a metal block: its field is held at 0, and a signal there would only
    pile up."""
    session.edit("Units", {"Dimension": "mm", "Frequency": "GHz"})
    draw_cuboid(session, 0, 24, 0, 16, 0, 20)
    draw_cuboid(session, 8, 16, 4, 12, 6, 14)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.edit("Geometry/Cuboid_1", {"Material": "Materials/PEC"})
    create_mesh(session)
    session.edit(MESH, {"Maximum edge length": 2})
    assert "ERROR" not in update(session)
    set_up_solver(session, 2000, (7, 13))
    output = run(session)
    assert "Solver creation failed. The port Solvers/FIT-TD1/Ports/Port0 at node (" in output, output
    assert ") excites Ey where the field is held fixed: in metal, outside every shape or on the boundary of the grid." \
        in output, output


def test_a_refused_run_keeps_the_results_of_the_run_before(session):
    mesh_cavity(session, "mm")
    set_up_solver(session, 1500, (7, 13))
    add_field_transform(session, 9.75, 3)
    assert "ERROR" not in run(session)

    def results():
        tree = session.execute_as_service("Model", "Model.FolderItems.GetList",
                                          {"Folder": SOLVER, "Recursive": True})["BaseTypes.List"]
        names = [name for name in tree if name.endswith("/Plot") or "/Plot/" in name]
        reply = session.execute_as_service("Model", "Model.Entities.GetInformationFromName",
                                           {"Model.Entities.NameList": names})
        return sorted(names), sorted(zip(reply["Model.Entities.IDList"], reply["Model.Entities.VersionList"]))

    before = results()
    assert f"{SOLVER}/Monitors/Monitor1/Plot" in before[0] and f"{SOLVER}/Ports/Port0/Plot" in before[0], before
    # A box of metal leaves no node whose field a run could change, which the run refuses.
    session.edit("Geometry/Cuboid", {"Material": "Materials/PEC"})
    session.settle()
    output = run(session)
    assert f"ERROR: {SOLVER}: Solver creation failed. All nodes are either PEC or PMC elements" in output, output
    assert results() == before


def test_a_band_that_runs_downwards_or_a_transform_sampled_too_seldom_is_refused_by_its_name(session):
    # 13 to 7 GHz once ran as 7 to 13, and a transform sampled once in 100000 steps of a run of 1500 was stored.
    mesh_cavity(session, "mm")
    set_up_solver(session, 1500, (13, 7))
    output = run(session)
    assert (f'"Maximum frequency" of {SOLVER}/Signal Types/DefaultSignal is 7 GHz, below its "Minimum frequency" of '
            "13 GHz; the band runs upwards.") in output, output
    assert f"{SOLVER}/Monitors/Monitor0/Plot" not in session.ui.tree.names(SOLVER)

    session.edit(f"{SOLVER}/Signal Types/DefaultSignal", {"Minimum frequency": 7, "Maximum frequency": 13})
    add_field_transform(session, 9.75, 100000)
    output = run(session)
    transform = f"{SOLVER}/Monitors/Monitor1"
    assert f'"Sampling rate" of {transform} is 100000: a sample every 100000 steps of ' in output, output
    assert f"{transform}/Plot" not in session.ui.tree.names(SOLVER)
    # Cells of 2 mm allow at most dt = 2 mm / (c sqrt(3)) = 3.85 ps. Samples every J steps resolve the band up to
    # 13 GHz while 1 / (J dt) > 26 GHz (Nyquist).
    dt = float(output.split(" steps of ")[1].split(" s ")[0])
    assert 3e-12 < dt <= 0.002 / (299792458 * math.sqrt(3)), output
    largest = math.ceil(1 / (2 * 13e9 * dt)) - 1
    assert 1 / (largest * dt) > 26e9 >= 1 / ((largest + 1) * dt)
    assert f"it must be at most {largest}." in output, output
    for rate, refused in ((largest + 1, True), (largest, False)):
        session.edit(transform, {"Sampling rate": rate})
        output = run(session)
        assert (f'"Sampling rate" of {transform} is {rate}:' in output) == refused, output
        assert (f"{transform}/Plot" in session.ui.tree.names(SOLVER)) != refused, output


def test_a_run_that_would_keep_more_samples_than_a_run_may_hold_is_refused_and_the_service_goes_on(session):
    """Two thousand million steps with a monitor that samples every step would keep tens of gigabytes of samples in the
    service: the run is refused before it starts, naming the settings and the bound, and the next run is solved."""
    mesh_cavity(session, "mm")
    set_up_solver(session, 2_000_000_000, (7, 13))
    output = run(session)
    assert (f'ERROR: {SOLVER}: Solver creation failed. "Timesteps" of {SOLVER} with "Sampling rate" of '
            f'{SOLVER}/Monitors/Monitor0 asks for about ') in output, output
    assert "(BRAVINE_RUN_MEMORY_MIB)." in output and "run finished" not in output, output
    assert f"{SOLVER}/Monitors/Monitor0/Plot" not in session.ui.tree.names(SOLVER)
    session.edit(SOLVER, {"Timesteps": 1500})
    output = run(session)
    assert "run finished" in output and "ERROR" not in output, output
    _, times, values = curve(session)
    assert len(values) == 1500 and numpy.all(numpy.isfinite(values))


def stored_field(session, monitor):
    """The three components of the transformed field that the monitor's run stored, one value per mesh node with x
    running fastest."""
    with session.account.database() as client:
        project = client.Projects[session.collection]
        components = []
        for axis in "XYZ":
            vector = project.find_one({"Name": f"DFTVectorResult{axis}Component"}, sort=[("Version", -1)])
            values, runs, taken = vector["dataValues"], vector["dataCount"], 0
            expanded = []
            for run_length in runs:
                if run_length > 0:
                    expanded += values[taken:taken + run_length]
                    taken += run_length
                else:
                    expanded += [values[taken]] * -run_length
                    taken += 1
            components.append(numpy.array(expanded))
    return components


# The two lowest modes of the 24 x 16 x 20 mm box (a, b, d). TE101: Ey ~ sin(pi x/a) sin(pi z/d), Hx ~ (1/d)
# sin(pi x/a) cos(pi z/d), Hz ~ (1/a) cos(pi x/a) sin(pi z/d), uniform along y. TM110: Ez ~ sin(pi x/a) sin(pi y/b),
# Hx ~ (1/b) sin(pi x/a) cos(pi y/b), Hy ~ (1/a) cos(pi x/a) sin(pi y/b), uniform along z. Normal E and tangential H
# are largest on the walls, on either side of each axis alike. Each mode is driven by its own component, off the
# centre, and transformed at the frequency where the 2 mm grid rings with it.
MODES = {"TE101": ("Y-Axis", 9.7427), "TM110": ("Z-Axis", 11.2329)}


def transform_mode(session, mode, field, port):
    axis, gigahertz = MODES[mode]
    set_up_solver(session, 20000, (7, 13))
    session.edit(f"{SOLVER}/Ports/Port0", {"Location selection": "Free", "Excitation Axis": axis})
    session.edit(f"{SOLVER}/Ports/Port0", dict(zip(("X-Coordinate", "Y-Coordinate", "Z-Coordinate"), port)))
    add_field_transform(session, gigahertz, 1)
    session.edit(f"{SOLVER}/Monitors/Monitor1", {"Field component": field, "Geometry": "Node"})
    output = run(session)
    assert "ERROR" not in output, output


def assert_the_shape_of_the_mode(session, mode, field, scale, port):
    """The stored field, on the mesh's own nodes, against the mode of the box (0..24, 0..16, 0..20) mm, and 0 outside
    it; the nodes beside the port, where the field is the port's own, are left out."""
    mesh = session.execute_as_service("CartesianProbe", "Probe.Mesh", {"Name": MESH})
    lines = [numpy.array(mesh[axis]) / scale for axis in "XYZ"]
    a, b, d = 24, 16, 20
    x, y, z = numpy.meshgrid(*lines, indexing="ij")
    inside = (x > -1e-6) & (x < a + 1e-6) & (y > -1e-6) & (y < b + 1e-6) & (z > -1e-6) & (z < d + 1e-6)
    s = lambda u, length: numpy.sin(math.pi * u / length)  # noqa: E731
    c = lambda u, length: numpy.cos(math.pi * u / length)  # noqa: E731
    shapes = {("TE101", "Electric"): {1: s(x, a) * s(z, d)},
              ("TE101", "Magnetic"): {0: s(x, a) * c(z, d) / d * a, 2: c(x, a) * s(z, d)},
              ("TM110", "Electric"): {2: s(x, a) * s(y, b)},
              ("TM110", "Magnetic"): {0: s(x, a) * c(y, b) / b * a, 1: c(x, a) * s(y, b)}}[mode, field]
    peak = max(numpy.abs(shape[inside]).max() for shape in shapes.values())
    away = numpy.ones(x.shape, dtype=bool)
    away[tuple(slice(max(p - 1, 0), p + 2) for p in port)] = False

    # Stored with x running fastest: index [z, y, x], turned to [x, y, z].
    magnitudes = [numpy.abs(component.reshape(x.shape[::-1])).transpose(2, 1, 0)
                  for component in stored_field(session, "Monitor1")]
    largest = max((magnitude * away).max() for magnitude in magnitudes)
    for index, magnitude in enumerate(magnitudes):
        magnitude = magnitude / largest
        shape = numpy.abs(shapes.get(index, numpy.zeros_like(x))) * inside / peak
        worst = numpy.unravel_index(numpy.argmax(numpy.abs(magnitude - shape) * away), shape.shape)
        assert abs(magnitude[worst] - shape[worst]) < 0.05, (
            f"{mode} {field} {'xyz'[index]} at node {worst}: {magnitude[worst]:.3f}, the mode {shape[worst]:.3f}")


@pytest.mark.parametrize("mode,field,unit", [(mode, field, unit) for mode in MODES for field in ("Electric", "Magnetic")
                                             for unit in ("mm", "m")])
def test_a_transformed_field_on_the_nodes_has_the_shape_of_the_mode_up_to_every_wall(session, mode, field, unit):
    mesh_cavity(session, unit)
    transform_mode(session, mode, field, (3, 2, 3))
    assert_the_shape_of_the_mode(session, mode, field, {"mm": 1.0, "m": 1e-3}[unit], (3, 2, 3))


@pytest.mark.parametrize("mode,field", [(mode, field) for mode in MODES for field in ("Electric", "Magnetic")])
def test_a_transformed_field_on_the_nodes_has_the_shape_of_the_mode_up_to_metal_walls_inside_the_mesh(session, mode,
                                                                                                      field):
    """The same box with its six walls of PEC slabs 4 mm thick, inside a larger mesh: the nodes on the metal's faces
    take the field of the cavity's side, and those in the metal 0."""
    session.edit("Units", {"Dimension": "mm", "Frequency": "GHz"})
    draw_cuboid(session, 0, 24, 0, 16, 0, 20)
    slabs = [(-4, 0, 0, 16, 0, 20), (24, 28, 0, 16, 0, 20), (0, 24, -4, 0, 0, 20), (0, 24, 16, 20, 0, 20),
             (0, 24, 0, 16, -4, 0), (0, 24, 0, 16, 20, 24)]
    for slab in slabs:
        draw_cuboid(session, *slab)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    for n in range(1, len(slabs) + 1):
        session.edit(f"Geometry/Cuboid_{n}", {"Material": "Materials/PEC"})
    create_mesh(session)
    session.edit(MESH, {"Maximum edge length": 2})
    assert "ERROR" not in update(session)
    mesh = session.execute_as_service("CartesianProbe", "Probe.Mesh", {"Name": MESH})
    # The node nearest to (6, 4, 6) mm, as the other test's port at (3, 2, 3) on the box's own mesh.
    port = tuple(int(numpy.argmin(numpy.abs(numpy.array(mesh[axis]) - at))) for axis, at in zip("XYZ", (6, 4, 6)))
    transform_mode(session, mode, field, port)
    assert_the_shape_of_the_mode(session, mode, field, 1.0, port)
