"""A WR-90 waveguide modelled, meshed and solved in a real session, with ports on picked faces, and its S-parameters
read back as the client's plot reads them."""

import cmath
import math
import os
import signal

import pytest

from fdtd_session import MESH, SOLVER, curve, draw_cuboid, run, scene
from headless.ui.tool_bar import name_of

A, B, LENGTH = 0.02286, 0.01016, 0.06


def build_guide(session, solver_settings):
    """The guide's air inside a field-free mesh, whose metal is its walls, a TE10 port on each end face, and two field
    dumps."""
    build_layered_guide(session, ((0, LENGTH, "Materials/Vacuum"),), solver_settings)
    session.select(SOLVER)
    session.settle()
    session.press("OpenEMS/Field Dumps/Add Field Dump")
    session.settle()
    session.edit(f"{SOLVER}/Field Dumps/field dump 1", {"Frequencies": "10e9"})
    # A cross-section over time, in the middle of the guide.
    session.select(SOLVER)
    session.settle()
    session.press("OpenEMS/Field Dumps/Add Field Dump")
    session.settle()
    session.edit(f"{SOLVER}/Field Dumps/field dump 2", {"Type": "Electric Field (Time Domain)"})
    session.edit(f"{SOLVER}/Field Dumps/field dump 2", {"Subrange": True})
    session.edit(f"{SOLVER}/Field Dumps/field dump 2", {"Xmin": 0.0, "Xmax": A, "Ymin": 0.0, "Ymax": B,
                                                       "Zmin": LENGTH / 2, "Zmax": LENGTH / 2})


def new_material(session, properties):
    """A volumetric material of the given properties; its name."""
    session.press("Model/Create/Create Material")
    session.settle()
    [made] = [name for name in session.ui.tree.names("Materials") if name not in ("Materials/Vacuum", "Materials/PEC")]
    session.edit(made, {"Material type": "Volumetric", **properties})
    return made


def build_layered_guide(session, layers, solver_settings=None):
    """Cuboids that fill the guide's cross-section one after the other along z, each (z0, z1, material), in a
    field-free mesh, and a TE10 port on the first one's f5 and on the last one's f6."""
    for z0, z1, _ in layers:
        draw_cuboid(session, 0, A, 0, B, z0, z1)
    cuboids = ["Geometry/Cuboid"] + [f"Geometry/Cuboid_{index}" for index in range(1, len(layers))]
    for cuboid, (_, _, material) in zip(cuboids, layers):
        session.edit(cuboid, {"Material": material})
    session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
    session.settle()
    session.edit(MESH, {"Number of steps along diagonal": 130, "Maximum frequency": 12e9})
    session.press("OpenEMS/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Fmin": 8e9, "Fmax": 12e9, "Fsamples": 41, "Zmin": "PML_8", "Zmax": "PML_8",
                          "Max. timesteps": 20000, "Ports": "1", **(solver_settings or {})})
    for cuboid, face in ((cuboids[0], "f5"), (cuboids[-1], "f6")):
        session.select(SOLVER)
        session.settle()
        session.press("OpenEMS/Ports/Add Waveguide Port")
        session.ui.questions.pick_faces((cuboid, face))
        session.settle()

def test_a_waveguide_transmits_all_with_the_closed_form_phase(session):
    build_guide(session, {"Ports": "1"})
    assert session.ui.tree.names(f"{SOLVER}/Ports") == [f"{SOLVER}/Ports/1", f"{SOLVER}/Ports/2"]
    output = run(session)
    assert "OpenEMS solver successfully completed" in output, output
    assert "Starting solver run 1 of 1: excitation port 1" in output

    plots = f"{SOLVER}/Results/1D Results"
    points = curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S2,1")
    assert len(points) == 41
    worst_magnitude = worst_phase = 0.0
    for point in points:
        frequency = point["Frequency"]
        s21 = complex(*point["Values"])
        k0 = 2 * math.pi * frequency / 299792458.0
        beta = math.sqrt(k0 ** 2 - (math.pi / A) ** 2)
        worst_magnitude = max(worst_magnitude, abs(abs(s21) - 1))
        worst_phase = max(worst_phase, abs(math.degrees(cmath.phase(s21 / cmath.exp(-1j * beta * LENGTH)))))
    print(f"WR-90 in a session: largest | |S21| - 1 | {worst_magnitude:.5f}, largest phase error {worst_phase:.3f} deg")
    assert worst_magnitude < 0.01 and worst_phase < 3.0
    assert len(curve(session, f"{plots}/Ports/Voltages", f"{plots}/Ports/Voltages/V1 (1)")) > 100
    assert f"{plots}/Ports/Impedances/Z2" in session.ui.tree
    # The field dump is stored as a result of the one frequency in the run, in hertz as the model is.
    for dump in ("field dump 1(f=1e+10) (1)", "field dump 2 (1)"):
        drawn = scene(session, f"{SOLVER}/Results/3D Results/{dump}")
        assert drawn["Children"] > 0 and drawn.get("Points"), (dump, drawn)
    # The time-domain dump holds every stored step at its own time, evenly spaced in the model's time unit.
    grid = session.properties_of(f"{SOLVER}/Results/3D Results/field dump 2 (1)")
    times = [float(time) for time in grid.options("Time/Time")]
    steps = [later - earlier for earlier, later in zip(times, times[1:])]
    assert len(times) > 10 and min(steps) > 0, times
    assert max(steps) == pytest.approx(min(steps), rel=1e-6), times
    assert not session.ui.messages.errors


def test_a_dielectric_slab_in_the_guide_reflects_as_the_closed_form_says(session):
    # Air, 10 mm of a dielectric filling the cross-section, air; a TE10 port on each end.
    permittivity, front, back = 2.2, 0.025, 0.035
    slab = new_material(session, {"Permittivity (relative)": permittivity})
    build_layered_guide(session, ((0, front, "Materials/Vacuum"), (front, back, slab),
                                  (back, LENGTH, "Materials/Vacuum")))
    output = run(session)
    assert "OpenEMS solver successfully completed" in output, output

    plots = f"{SOLVER}/Results/1D Results"
    worst = 0.0
    for point in curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S1,1"):
        k0 = 2 * math.pi * point["Frequency"] / 299792458.0
        outside = math.sqrt(k0 ** 2 - (math.pi / A) ** 2)
        inside = math.sqrt(permittivity * k0 ** 2 - (math.pi / A) ** 2)
        # The TE wave impedance goes as 1 / beta.
        gamma = (outside - inside) / (outside + inside)
        passage = cmath.exp(-2j * inside * (back - front))
        expected = abs(gamma * (1 - passage) / (1 - gamma ** 2 * passage))
        worst = max(worst, abs(abs(complex(*point["Values"])) - expected))
    print(f"Dielectric slab in a session: largest deviation of |S11| from the closed form {worst:.4f}")
    assert worst < 0.02


def test_a_lumped_port_of_no_resistance_shorts_the_guide_and_only_exciting_it_is_refused(session):
    # Across the whole cross-section, a short is a metal wall: everything is reflected, nothing passes. Once it
    # refused every S-parameter of the run.
    build_layered_guide(session, ((0, LENGTH, "Materials/Vacuum"),))
    session.select(SOLVER)
    session.settle()
    session.press("OpenEMS/Ports/Add Lumped Port")
    session.settle()
    short = f"{SOLVER}/Ports/3"
    session.edit(short, {"Impedance": "0", "Current direction": "Y", "Xmin": "0", "Xmax": str(A), "Ymin": "0",
                         "Ymax": str(B), "Zmin": str(LENGTH / 2), "Zmax": str(LENGTH / 2)})
    output = run(session)
    assert "OpenEMS solver successfully completed" in output, output
    assert (f'WARNING: {short} has the "Impedance" 0 Ohm, which makes it a short, against which no wave is defined: '
            "it has no S-parameters, and those of the other ports are taken with port 3 shorted.") in output, output
    plots = f"{SOLVER}/Results/1D Results"
    assert not [name for name in session.ui.tree.names(f"{plots}/S-Parameter") if name.endswith("/S3,1")]
    reflected = curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S1,1")
    passed = curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S2,1")
    assert len(reflected) == len(passed) == 41
    worst = max(abs(abs(complex(*point["Values"])) - 1) for point in reflected)
    leak = max(abs(complex(*point["Values"])) for point in passed)
    print(f"Guide shorted in a session: largest | |S11| - 1 | {worst:.4f}, largest |S21| {leak:.2e}")
    assert worst < 0.01 and leak < 0.001

    session.edit(SOLVER, {"Ports": "1, 3"})
    output = run(session)
    assert (f'"Ports" of {SOLVER} is "1, 3": the excitation (3) excites {short}, whose "Impedance" of 0 Ohm makes it '
            "a short, which feeds nothing into the field; give it an impedance above 0, or excite another port."
            in output), output
    assert "Starting solver run" not in output and "Traceback" not in output, output


def test_a_port_that_the_wave_never_reaches_has_no_impedance_and_nothing_undefined_is_stored(session):
    # A metal plug fills the guide between the ports, so the far port's voltage and current stay exactly zero.
    front, back = 0.025, 0.035
    build_layered_guide(session, ((0, front, "Materials/Vacuum"), (front, back, "Materials/PEC"),
                                  (back, LENGTH, "Materials/Vacuum")))
    output = run(session)
    warning = ("WARNING: Ports/Impedances/Z2 is not stored: it is undefined at every frequency, since the current of "
               "port 2 is zero.")
    assert warning in output and "ERROR" not in output, output
    assert output.index(warning) < output.index("OpenEMS solver successfully completed"), output
    plots = f"{SOLVER}/Results/1D Results"
    assert f"{plots}/Ports/Impedances/Z2" not in session.ui.tree
    for plot, name in (("Ports/Impedances", "Z1"), ("S-Parameter", "S2,1"), ("S-Parameter", "S1,1")):
        points = curve(session, f"{plots}/{plot}", f"{plots}/{plot}/{name}")
        assert len(points) == 41, name
        assert all(math.isfinite(value) for point in points for value in point["Values"]), name
    # The plug reflects all that reaches it.
    reflected = curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S1,1")
    assert all(abs(abs(complex(*point["Values"])) - 1) < 0.01 for point in reflected), reflected


def test_a_run_that_ends_before_its_excitation_is_refused_naming_the_setting_and_stores_nothing(session):
    # 8 to 12 GHz is a pulse of 9 / (pi 2 GHz) = 1.43 ns: some 1500 steps of this mesh, of which the run has 200.
    build_guide(session, {"Ports": "1", "Max. timesteps": 200})
    output = run(session)
    assert "ERROR: OpenEMS solver failed (The run in run_1 ended after 200 time steps, before the " in output, output
    assert ('steps of its excitation had been fed in, so it has no spectrum to compare with: "Max. timesteps" is 200; '
            "raise it to at least ") in output, output
    assert "Python exception" not in output and "successfully completed" not in output, output
    assert [name for name in session.ui.tree.names(SOLVER) if "/Results/" in name] == [f"{SOLVER}/Results/Output"]


def test_a_field_dump_at_a_frequency_that_the_pulse_leaves_out_is_not_stored_and_the_run_says_why(session):
    # The pulse spans 8 to 12 GHz; at 20 GHz it carries next to no power, and normalising the field to 1 W there once
    # stored a field stronger than that of the band's middle.
    build_guide(session, {"Ports": "1"})
    session.edit(f"{SOLVER}/Field Dumps/field dump 1", {"Frequencies": "10e9, 20e9"})
    session.settle()
    output = run(session)
    assert "ERROR" not in output and "OpenEMS solver successfully completed" in output, output
    dumps = f"{SOLVER}/Results/3D Results"
    assert f"{dumps}/field dump 1(f=1e+10) (1)" in session.ui.tree
    assert f"{dumps}/field dump 1(f=2e+10) (1)" not in session.ui.tree
    assert any(line.startswith("WARNING: ") and "field dump 1" in line for line in output.splitlines()), output


def test_a_field_solver_killed_while_it_runs_stores_nothing_and_says_why(back_end, session):
    build_guide(session, {"Ports": "1"})
    session.select(SOLVER)
    session.settle()
    before = len(session.ui.output)
    button = "OpenEMS/Solver/Run Solver"
    session.execute(session.ui.tool_bar[button].owner, "Button.Pressed", {"Name": name_of(button)})
    session.wait_for_output("Starting solver run 1 of 1")
    session.wait_until(lambda: back_end.children_of("FdtdSolverService"), what="the script runner")
    for pid in back_end.children_of("FdtdSolverService"):
        os.kill(pid, signal.SIGKILL)
    session.wait_until(lambda: f"{SOLVER}/Results/Output" in session.ui.tree, seconds=120, what="the output")
    session.wait_until_unlocked()
    output = session.ui.output[before:]
    failure = "ERROR: OpenEMS solver failed (The script runner ended with signal 9 (Killed) while the script ran)"
    assert failure in output, output
    assert "completed" not in output[output.index("ERROR: "):].lower(), output
    assert [name for name in session.ui.tree.names(SOLVER) if "/Results/" in name] == [f"{SOLVER}/Results/Output"]


@pytest.mark.parametrize("filling", [{"Permittivity (relative)": 2.2}, {"Permeability (relative)": 2.0}])
def test_a_guide_filled_with_a_dielectric_up_to_its_ports_passes_all_with_the_phase_of_the_filling(session, filling):
    # Matched ports on a uniform, lossless filling: nothing reflects, and S21 = exp(-j beta L) with the filling's beta.
    build_layered_guide(session, ((0, LENGTH, new_material(session, filling)),), {"Fsamples": 21})
    output = run(session)
    assert "OpenEMS solver successfully completed" in output, output

    refraction = filling.get("Permittivity (relative)", 1) * filling.get("Permeability (relative)", 1)
    plots = f"{SOLVER}/Results/1D Results"
    transmitted = curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S2,1")
    reflected = curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S1,1")
    worst_reflection = worst_phase = 0.0
    for through, back in zip(transmitted, reflected):
        k0 = 2 * math.pi * through["Frequency"] / 299792458.0
        beta = math.sqrt(refraction * k0 ** 2 - (math.pi / A) ** 2)
        s21, s11 = complex(*through["Values"]), complex(*back["Values"])
        worst_reflection = max(worst_reflection, abs(s11))
        worst_phase = max(worst_phase, abs(math.degrees(cmath.phase(s21 / cmath.exp(-1j * beta * LENGTH)))))
    print(f"Filled guide {filling}: largest |S11| {worst_reflection:.4f}, largest phase error {worst_phase:.3f} deg")
    assert worst_reflection < 0.05 and worst_phase < 5.0, (worst_reflection, worst_phase)


def test_the_mode_indices_follow_the_port_axes_and_a_mode_cut_off_in_the_band_is_refused_in_words(session):
    # A guide along y has the cross axes z, then x: with its broad wall along x, TE10 is cut off and TE01 is its mode.
    draw_cuboid(session, 0, A, 0, LENGTH, 0, B)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
    session.settle()
    session.edit(MESH, {"Number of steps along diagonal": 130, "Maximum frequency": 12e9})
    session.press("OpenEMS/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Fmin": 8e9, "Fmax": 12e9, "Fsamples": 21, "Ymin": "PML_8", "Ymax": "PML_8",
                          "Max. timesteps": 20000, "Ports": "1"})
    for face in ("f3", "f4"):
        session.select(SOLVER)
        session.settle()
        session.press("OpenEMS/Ports/Add Waveguide Port")
        session.ui.questions.pick_faces(("Geometry/Cuboid", face))
        session.settle()
    output = run(session)
    assert ("ERROR: OpenEMS solver failed (Mode TE10 of port 1 is cut off below 14.75 GHz, above the band 8 GHz to "
            "12 GHz. The first index of a mode counts half waves along z, across 0.01016 here, the second along x, "
            "across 0.02286)") in output, output
    assert "Python exception" not in output, output
    assert [name for name in session.ui.tree.names(SOLVER) if "/Results/" in name] == [f"{SOLVER}/Results/Output"]

    for port in session.ui.tree.names(f"{SOLVER}/Ports"):
        session.edit(port, {"Mode": "TE01"})
    output = run(session)
    assert "OpenEMS solver successfully completed" in output, output
    plots = f"{SOLVER}/Results/1D Results"
    worst_magnitude = worst_phase = 0.0
    for point in curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S2,1"):
        k0 = 2 * math.pi * point["Frequency"] / 299792458.0
        s21 = complex(*point["Values"])
        worst_magnitude = max(worst_magnitude, abs(abs(s21) - 1))
        beta = math.sqrt(k0 ** 2 - (math.pi / A) ** 2)
        worst_phase = max(worst_phase, abs(math.degrees(cmath.phase(s21 / cmath.exp(-1j * beta * LENGTH)))))
    assert worst_magnitude < 0.01 and worst_phase < 3.0, (worst_magnitude, worst_phase)
