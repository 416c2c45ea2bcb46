"""Cavities drawn, meshed and solved in a real session at two or three cell sizes, against their closed forms.

Each case rings its lowest mode from a pulse at the centre node of the grid and reads the frequency back from the
stored curve at that node. Its error must fall as the cells get smaller and be within 0.5 % on the finest cells (a
staircased curved wall within what the staircase allows). The table that the cases print gives the errors and the
order of convergence between each pair of cell sizes.
"""

import math

import numpy
import pytest

from test_cavity import MESH, SOLVER, curve, run, strongest_line
from test_meshing import create_mesh, update
from headless.rubberbands import cuboid_points, cylinder_points, sphere_points

LIGHT = 299792458.0
AXES = "XYZ"


def box_mode(sizes, axis):
    """TE101 of a box of `sizes` mm whose field points along `axis`: c/2 sqrt(1/a^2 + 1/d^2) with a and d the other
    two sides."""
    a, d = (1e-3 * size for index, size in enumerate(sizes) if index != axis)
    return LIGHT / 2 * math.sqrt(1 / a ** 2 + 1 / d ** 2)


def layered_mode(a, d, h, epsilon):
    """TE10 of the a x b x d box with permittivity `epsilon` below the height h: Ey and its derivative along z are
    continuous at the interface, kz1 cot(kz1 h) + kz2 cot(kz2 (d - h)) = 0, where a vacuum part below cut-off decays as
    sinh and its cot becomes coth."""
    kx = math.pi / a

    def balance(f):
        k0 = 2 * math.pi * f / LIGHT
        kz1, rest = math.sqrt(epsilon * k0 * k0 - kx * kx), k0 * k0 - kx * kx
        upper = math.sqrt(rest) / math.tan(math.sqrt(rest) * (d - h)) if rest >= 0 else \
            math.sqrt(-rest) / math.tanh(math.sqrt(-rest) * (d - h))
        return kz1 / math.tan(kz1 * h) + upper

    low, high = LIGHT / 2 * math.hypot(1 / a, 1 / d) / math.sqrt(epsilon) * 1.001, LIGHT / 2 * math.hypot(1 / a, 1 / d) * 0.999
    for _ in range(200):
        middle = 0.5 * (low + high)
        if balance(middle) > 0:
            low = middle
        else:
            high = middle
    return 0.5 * (low + high)


def bisect(function, low, high):
    for _ in range(200):
        middle = 0.5 * (low + high)
        if function(low) * function(middle) <= 0:
            high = middle
        else:
            low = middle
    return 0.5 * (low + high)


def bessel_zero():
    """The first zero of J0, from its power series: x = 2.4048..., which sets TM010 of a cylinder."""
    def j0(x):
        term, total = 1.0, 1.0
        for k in range(1, 60):
            term *= -(x / 2) ** 2 / k ** 2
            total += term
        return total
    return bisect(j0, 2.0, 3.0)


def sphere_root():
    """The first zero of d/dx (x j1(x)), which sets the lowest (TM) mode of a spherical cavity: x = 2.7437..."""
    def derivative(x):  # of x j1(x) = sin(x) / x - cos(x)
        return math.cos(x) / x - math.sin(x) / x ** 2 + math.sin(x)
    return bisect(derivative, 2.0, 3.5)


class Drawing:
    """Shapes of one session, named as the modeller names them."""

    def __init__(self, session):
        self.session = session
        session.edit("Units", {"Dimension": "mm", "Frequency": "GHz"})
        self.counts = {}
        self.pec = set()

    def shape(self, kind, points, material):
        self.session.press(f"Modeling/Create/{kind}")
        self.session.ui.questions.answer_rubberband(points)
        count = self.counts.get(kind, 0)
        self.counts[kind] = count + 1
        name = f"Geometry/{kind}" + (f"_{count}" if count else "")
        self.session.edit(name, {"Material": material})
        return name

    def cuboid(self, lower, upper, material="Materials/Vacuum"):
        return self.shape("Cuboid", cuboid_points(lower[0], upper[0], lower[1], upper[1], lower[2], upper[2]), material)


def walled_box(drawing, sizes, walls, thickness=3.0):
    """The cavity from 0 to `sizes`, and a PEC slab of `thickness` beyond each side named in `walls` ("xXyYzZ", small
    letters for the low sides). Cells that no shape fills, beyond the slabs' corners, are walls too."""
    drawing.cuboid((0, 0, 0), sizes)
    for axis in range(3):
        for low, letter in ((True, "xyz"[axis]), (False, "XYZ"[axis])):
            if letter not in walls:
                continue
            lower, upper = [0.0, 0.0, 0.0], list(sizes)
            if low:
                lower[axis], upper[axis] = -thickness, 0.0
            else:
                lower[axis], upper[axis] = sizes[axis], sizes[axis] + thickness
            drawing.cuboid(lower, upper, "Materials/PEC")


def solve(session, wavefront, cell, band, axis, steps, graded=None):
    session.edit(MESH, {"Maximum edge length": cell})
    if graded:
        session.edit(graded, {"Maximum edge length": 0.75 * cell})
    assert "ERROR" not in "".join(update(session))
    session.edit(SOLVER, {"Timesteps": steps})
    session.edit(f"{SOLVER}/Signal Types/DefaultSignal", {"Minimum frequency": band[0], "Maximum frequency": band[1]})
    session.edit(f"{SOLVER}/Ports/Port0", {"Excitation Axis": f"{AXES[axis]}-Axis"})
    session.edit(f"{SOLVER}/Monitors/Monitor0", {"Quantity": AXES[axis]})
    return stepped(session, wavefront, 0)


def stepped(session, wavefront, steps_per_pass):
    """Runs the solver with at most `steps_per_pass` time steps in one pass through the grid (0: as many as the solver
    chooses) and returns the times and values of the monitor's curve and the passes that the run made."""
    wavefront.write_text(f"{steps_per_pass}\n")
    output = run(session)
    assert "run finished" in output and "ERROR" not in output and "Exception" not in output, output
    _, times, values = curve(session)
    assert numpy.all(numpy.isfinite(values))
    return times, values, int(wavefront.read_text().split()[-1])


def create_solver(session):
    session.press("FIT-TD/Solver/Create Solver")
    session.settle()
    session.select(SOLVER)
    session.press("FIT-TD/Port/Add Port")
    session.settle()
    session.select(SOLVER)
    session.press("FIT-TD/Monitor/Add Monitor")
    session.settle()
    session.edit(f"{SOLVER}/Monitors/Monitor0", {"Domain": "Time", "Observed Volume": "Center-Point",
                                                 "Geometry": "Edge"})
    session.settle()


def pulse_end(band_ghz):
    """When the excitation has ended: the Gaussian envelope of the pulse falls to 1e-5 at twice its delay, its
    spectrum to 1e-5 at the band's edges."""
    width = (band_ghz[1] - band_ghz[0]) * 1e9
    coefficient = -math.pi ** 2 / (4 * math.log(1e-5)) * width ** 2
    return 2 * math.sqrt(-math.log(1e-5) / coefficient)


def ringing(times, values, band_ghz, expected):
    """The strongest line near `expected` in what the cavity rings after the pulse."""
    start = numpy.searchsorted(times, 1.2 * pulse_end(band_ghz))
    assert start < len(times) // 2
    return strongest_line(times[start:], values[start:], 0.8 * expected, 1.2 * expected)


def converge(session, wavefront, name, expected, cells, axis, band_ghz, tolerance, graded=None, length=16000,
             falling=True):
    """Solves at each cell size (mm), and returns the relative errors after checking that they fall (or, where two
    errors of opposite sign cancel near one size, that none is larger than that of the coarsest cells). On the coarsest
    cells the run is repeated one time step per pass through the grid: the monitor, which samples every step, then
    gives the same curve, sample for sample, as when the solver steps in wavefronts of several steps."""
    errors = []
    for index, cell in enumerate(cells):
        steps = int(round(length / cell))
        times, values, passes = solve(session, wavefront, cell, band_ghz, axis, steps, graded)
        if index == 0:
            single_times, single_values, single_passes = stepped(session, wavefront, 1)
            assert single_passes == steps and passes < steps / 4, f"{name}: {passes} and {single_passes} passes"
            assert numpy.array_equal(times, single_times), name
            assert numpy.array_equal(values, single_values), f"{name}: {numpy.abs(values - single_values).max()}"
            frequencies = [ringing(t, v, band_ghz, expected)
                           for t, v in ((times, values), (single_times, single_values))]
            assert frequencies[0] == frequencies[1], f"{name}: {frequencies}"
            blocking = f"the same curve in {passes} passes as in {single_passes}"
        found = ringing(times, values, band_ghz, expected)
        errors.append(found / expected - 1)
    orders = [math.log(abs(errors[i] / errors[i + 1])) / math.log(cells[i] / cells[i + 1]) for i in range(len(cells) - 1)]
    print(f"\n| {name} | {expected / 1e9:.5f} GHz | " +
          " | ".join(f"{cell:g} mm: {100 * error:+.4f} %" for cell, error in zip(cells, errors)) +
          " | order " + ", ".join(f"{order:.2f}" for order in orders) + f" | {blocking} |")
    for coarse, fine in zip(errors if falling else errors[:1] * len(errors), errors[1:]):
        assert abs(fine) < abs(coarse), f"{name}: the error does not fall: {errors}"
    assert abs(errors[-1]) < tolerance, f"{name}: {errors}"
    return errors, orders


BOX = (24.0, 16.0, 20.0)
BAND = (7, 13)

# (name, walls, field axis, sizes) of boxes whose walls lie inside the mesh; the field points along the 16 mm side.
WALLED = [
    ("wall on the low x side", "x", 1, BOX),
    ("wall on the high x side", "X", 1, BOX),
    ("wall on the low y side", "y", 1, BOX),
    ("wall on the high y side", "Y", 1, BOX),
    ("wall on the low z side", "z", 1, BOX),
    ("wall on the high z side", "Z", 1, BOX),
    ("walls on the three low sides", "xyz", 1, BOX),
    ("walls on the low x and high z sides", "xZ", 1, BOX),
    ("walls on all six sides, field along x", "xXyYzZ", 0, (16.0, 24.0, 20.0)),
    ("walls on all six sides, field along y", "xXyYzZ", 1, BOX),
    ("walls on all six sides, field along z", "xXyYzZ", 2, (24.0, 20.0, 16.0)),
]


def test_a_box_that_fills_its_mesh_converges_at_second_order(session, wavefront):
    Drawing(session).cuboid((0, 0, 0), BOX)
    create_mesh(session)
    create_solver(session)
    _, orders = converge(session, wavefront, "box filling its mesh", box_mode(BOX, 1), [2, 1, 0.5], 1, BAND, 0.0005)
    assert all(1.8 < order < 2.3 for order in orders), orders


@pytest.mark.parametrize("name,walls,axis,sizes", WALLED, ids=[case[1] + AXES[case[2]] for case in WALLED])
def test_walls_inside_the_mesh_bound_the_box_on_whichever_side_they_lie(session, wavefront, name, walls, axis, sizes):
    walled_box(Drawing(session), sizes, walls)
    create_mesh(session)
    create_solver(session)
    _, orders = converge(session, wavefront, name, box_mode(sizes, axis), [2, 1], axis, BAND, 0.005)
    assert orders[0] > 1.5, orders


@pytest.mark.parametrize("corner", ["low", "high"])
def test_an_off_centre_box_walled_by_cells_outside_every_shape(session, wavefront, corner):
    """A small cube away from the box stretches the mesh: the cells between them, which no shape fills, are the
    box's walls on three sides, and the centre node of the grid lies off the box's centre."""
    drawing = Drawing(session)
    drawing.cuboid((0, 0, 0), BOX)
    if corner == "low":
        drawing.cuboid((-8, -6, -6), (-7, -5, -5))
    else:
        drawing.cuboid((31, 21, 25), (32, 22, 26))
    create_mesh(session)
    create_solver(session)
    _, orders = converge(session, wavefront, f"box walled by empty cells, cube at the {corner} corner",
                         box_mode(BOX, 1), [2, 1], 1, BAND, 0.005)
    assert orders[0] > 1.5, orders


def test_graded_cells_with_walls_on_all_sides(session, wavefront):
    """The right half of the box asks for cells of three quarters of the mesh's."""
    drawing = Drawing(session)
    drawing.cuboid((0, 0, 0), (12, 16, 20))
    finer = drawing.cuboid((12, 0, 0), (24, 16, 20))
    for axis, (lower, upper) in enumerate((((-3, 0, 0), (0, 16, 20)), ((0, -3, 0), (24, 0, 20)),
                                          ((0, 0, -3), (24, 16, 0)))):
        drawing.cuboid(lower, upper, "Materials/PEC")
        high_lower, high_upper = list(lower), list(upper)
        high_lower[axis], high_upper[axis] = BOX[axis], BOX[axis] + 3
        drawing.cuboid(high_lower, high_upper, "Materials/PEC")
    create_mesh(session)
    create_solver(session)
    session.edit(MESH, {"Maximum edge length": 2})
    update(session)
    assert session.execute_as_service("CartesianProbe", "Probe.Mesh", {"Name": MESH})["Lines"][0] > 15
    converge(session, wavefront, "graded box, walls on all sides", box_mode(BOX, 1), [2, 1], 1, BAND, 0.005,
             graded=finer)


def test_a_half_filled_box_rings_as_its_transcendental_equation_says(session, wavefront):
    drawing = Drawing(session)
    session.press("Model/Create/Create Material")
    session.settle()
    [dielectric] = [name for name in session.ui.tree.names("Materials")
                    if name not in ("Materials/Vacuum", "Materials/PEC")]
    session.edit(dielectric, {"Material type": "Volumetric", "Permittivity (relative)": 4.0})
    drawing.cuboid((0, 0, 0), (24, 16, 10), dielectric)
    drawing.cuboid((0, 0, 10), (24, 16, 20))
    drawing.cuboid((0, 0, -3), (24, 16, 0), "Materials/PEC")
    create_mesh(session)
    create_solver(session)
    expected = layered_mode(24e-3, 20e-3, 10e-3, 4.0)
    # The dispersion of the grid lowers the frequency, the interface's staircase of permittivity raises it: the two
    # cancel near 1 mm, where the error changes its sign.
    errors, _ = converge(session, wavefront, "box half filled with permittivity 4", expected, [2, 1, 0.5], 1,
                         (0.7 * expected / 1e9, 1.3 * expected / 1e9), 0.0005, falling=False)
    assert max(abs(error) for error in errors[1:]) < 0.1 * abs(errors[0]), errors


def test_a_cylinder_rings_at_its_bessel_zero(session, wavefront):
    """TM010 of a cylinder of radius 10 mm, drawn alone: the staircase of empty cells around it is its wall."""
    Drawing(session).shape("Cylinder", cylinder_points(0, 0, 0, 6, 10), "Materials/Vacuum")
    create_mesh(session)
    create_solver(session)
    expected = bessel_zero() * LIGHT / (2 * math.pi * 10e-3)
    # A staircased wall converges at first order.
    _, orders = converge(session, wavefront, "cylinder TM010, radius 10 mm", expected, [1, 0.5, 0.25], 2,
                         (0.7 * expected / 1e9, 1.3 * expected / 1e9), 0.005)
    assert all(order > 0.5 for order in orders), orders


def test_a_sphere_rings_at_its_lowest_mode(session, wavefront):
    """The lowest (TM) mode of a sphere of radius 10 mm, drawn alone, at x = 2.7437 of x j1(x)' = 0."""
    Drawing(session).shape("Sphere", sphere_points(0, 0, 0, 10), "Materials/Vacuum")
    create_mesh(session)
    create_solver(session)
    expected = sphere_root() * LIGHT / (2 * math.pi * 10e-3)
    # The staircase of a sphere bends in all three directions and costs about three times what the cylinder's does,
    # at first order: some 1.8 % at 20 cells per radius.
    _, orders = converge(session, wavefront, "sphere TM, radius 10 mm", expected, [1, 0.5], 2,
                         (0.7 * expected / 1e9, 1.3 * expected / 1e9), 0.02)
    assert orders[0] > 0.8, orders
