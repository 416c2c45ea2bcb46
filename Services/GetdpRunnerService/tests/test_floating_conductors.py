"""Metal bodies without a potential, solved by the real GetDP in a real session: uncharged floating conductors against
their closed forms, and bodies that touch."""

import numpy
import pytest
from electrostatics import SOLVER, ball, body, cell_fields, mesh, node_potentials, set_potential, solve, surface_potentials
from headless.rubberbands import cuboid_points, placement, sphere_points

VOLTS = 10.0


# An uncharged metal shell b1..b2 between a ball at V0 (radius a) and the grounded sphere c carries the charge of the
# ball on its inner face and the opposite on its outer one, so that the two gaps are capacitors in series:
# Vs = V0 (1/b2 - 1/c) / ((1/a - 1/b1) + (1/b2 - 1/c)). The same model in millimetres and kilovolts, away from the
# origin and drawn in a turned plane.
@pytest.mark.parametrize("unit, scale, voltage_unit, volts_per_unit, origin, angle",
                         [("m", 1.0, "V", 1.0, (0.0, 0.0, 0.0), 0.0),
                          ("mm", 1e-3, "kV", 1e3, (7.5, -4.0, 2.5), 30.0)])
def test_an_uncharged_metal_shell_floats_at_the_potential_of_the_closed_form(session, unit, scale, voltage_unit,
                                                                           volts_per_unit, origin, angle):
    a, b1, b2, c = 0.8, 1.2, 1.6, 3.2
    session.edit("Units", {"Dimension": unit, "Voltage": voltage_unit})
    session.settle()
    plane = placement(origin, angle)
    shell = ball(session, b2, "Materials/PEC", transform=plane)
    hollow = ball(session, b1, "Materials/Air", transform=plane)
    session.select(shell)
    session.press("Modeling/Modify/Boolean Subtract")
    session.ui.questions.pick_shapes(hollow)
    session.settle()
    inner = ball(session, a, "Materials/PEC", transform=plane)
    set_potential(session, inner, VOLTS)
    mesh(session, c, 0.25)
    solve(session)
    assert "ERROR" not in session.ui.output and "WARNING" not in session.ui.output, session.ui.output

    volts = VOLTS * volts_per_unit
    floating = volts * (1 / b2 - 1 / c) / ((1 / a - 1 / b1) + (1 / b2 - 1 / c))
    values = surface_potentials(session, shell)
    assert len(values) > 100
    assert values.max() - values.min() < 1e-6 * volts
    assert values.mean() == pytest.approx(floating, abs=0.01 * volts)

    _, points, potentials = node_potentials(session)
    r = numpy.linalg.norm(points - origin, axis=1)
    assert not ((r > b1 + 0.01) & (r < b2 - 0.01)).any(), "the metal of the shell is part of the domain"
    exact = numpy.where(r < (b1 + b2) / 2, volts - (volts - floating) * (1 / a - 1 / r) / (1 / a - 1 / b1),
                        floating * (1 / r - 1 / c) / (1 / b2 - 1 / c))
    assert numpy.abs(potentials - exact).max() < 0.02 * volts

    # The charge of each gap: E = (V0 - Vs) / ((1/a - 1/b1) r^2) inside, Vs / ((1/b2 - 1/c) r^2) outside, per metre.
    _, centres, vectors = cell_fields(session)
    offsets = centres - origin
    rc = numpy.linalg.norm(offsets, axis=1)
    radial = (vectors * offsets).sum(axis=1) / rc
    exact_field = numpy.where(rc < b1, (volts - floating) / (1 / a - 1 / b1), floating / (1 / b2 - 1 / c)) / rc ** 2
    exact_field /= scale
    for gap in (rc < b1, rc > b2):
        assert numpy.median(numpy.abs(radial[gap] / exact_field[gap] - 1)) < 0.05
        assert numpy.mean(radial[gap]) / numpy.mean(exact_field[gap]) == pytest.approx(1, abs=0.05)


def test_a_floating_slab_between_plates_narrows_their_gap_by_its_thickness(session):
    # Plates at 0 and V with the gap d, and a metal slab of thickness t between them that touches neither: the two
    # gaps hold V in series, so the field in them is V / (d - t) (the capacitance eps A / (d - t) in place of eps A / d)
    # and the slab lies at V g / (d - t), g being the gap below it.
    bottom = body(session, "Cuboid", cuboid_points(-2, 2, -2, 2, -0.5, -0.3), "Materials/PEC")
    top = body(session, "Cuboid", cuboid_points(-2, 2, -2, 2, 0.3, 0.5), "Materials/PEC")
    slab = body(session, "Cuboid", cuboid_points(-1.8, 1.8, -1.8, 1.8, -0.15, 0.05), "Materials/PEC")
    set_potential(session, bottom, 0.0)
    set_potential(session, top, VOLTS)
    mesh(session, 3.3, 0.2)
    solve(session)
    assert "ERROR" not in session.ui.output and "WARNING" not in session.ui.output, session.ui.output
    d, t, below = 0.6, 0.2, 0.15

    values = surface_potentials(session, slab)
    assert values.max() - values.min() < 1e-6 * VOLTS
    assert values.mean() == pytest.approx(VOLTS * below / (d - t), rel=0.03)

    # Away from the edges the field is that of the narrowed gap, half as strong again as that of the plates alone.
    _, centres, vectors = cell_fields(session)
    middle = (numpy.abs(centres[:, 0]) < 1) & (numpy.abs(centres[:, 1]) < 1)
    gaps = middle & (((centres[:, 2] > -0.3) & (centres[:, 2] < -0.15)) | ((centres[:, 2] > 0.05) & (centres[:, 2] < 0.3)))
    assert gaps.sum() > 50
    assert numpy.median(-vectors[gaps, 2]) == pytest.approx(VOLTS / (d - t), rel=0.03)
    assert numpy.median(numpy.abs(vectors[gaps, :2])) < 0.05 * VOLTS / (d - t)


@pytest.mark.parametrize("held", [True, False])
def test_metal_bodies_that_touch_are_one_conductor(session, held):
    # A ball and a smaller one that overlaps it, cut from it by their priorities, both metal.
    first = ball(session, 1.0, "Materials/PEC", priority=2.0)
    second = body(session, "Sphere", sphere_points(1.2, 0, 0, 0.6), "Materials/PEC", priority=1.0)
    if held:
        set_potential(session, first, VOLTS)
    mesh(session, 4.0, 0.3)
    solve(session)
    if held:
        # The loose one takes the potential of the one that it touches.
        assert "ERROR" not in session.ui.output, session.ui.output
        assert numpy.allclose(surface_potentials(session, second), VOLTS, rtol=1e-9)
    else:
        # Two floating bodies that touch would have to be one shape; they are refused by their names.
        names = sorted(name.rpartition("/")[2] for name in (first, second))
        assert (f"ERROR: {names[0]} and {names[1]} are perfect conductors without an \"Electrostatic Potential\" "
                "that touch") in session.ui.output, session.ui.output
        tree = session.execute("Model", "Model.FolderItems.GetList", {"Folder": SOLVER, "Recursive": True})
        assert not [name for name in tree["BaseTypes.List"] if "/Results" in name]
