"""A half-wave dipole with a lumped port in open space, solved in a real session, and its far-field cut read back."""

import math

from fdtd_session import MESH, SOLVER, curve, draw_cuboid, run, scene


def build_dipole(session, impedance, steps_per_wavelength, samples, dumps=2):
    """Two arms of 2 mm square section, 140 mm long with the gap, which the staircased wire ends lengthen to half a
    wavelength at 1 GHz, about the origin and along z, fed by a lumped port across the gap, in open space."""
    draw_cuboid(session, -0.001, 0.001, -0.001, 0.001, -0.07, -0.005)
    draw_cuboid(session, -0.001, 0.001, -0.001, 0.001, 0.005, 0.07)
    for arm in ("Geometry/Cuboid", "Geometry/Cuboid_1"):
        session.edit(arm, {"Material": "Materials/PEC"})
    session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
    session.settle()
    session.edit(MESH, {"Background mode": "Extend absolute"})
    session.edit(MESH, {"Background material": "Materials/Vacuum", "Boundary distance (abs)": 0.14,
                        "Maximum frequency": 1.5e9, "Steps per wavelength": steps_per_wavelength})
    session.press("OpenEMS/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Fmin": 0.5e9, "Fmax": 1.5e9, "Fsamples": samples, "Ports": "1", "Max. timesteps": 40000,
                          **{face: "MUR" for face in ("Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax")}})

    for button in ["Ports/Add Lumped Port"] + ["Field Dumps/Add Farfield Dump"] * dumps:
        session.select(SOLVER)
        session.settle()
        session.press(f"OpenEMS/{button}")
        session.settle()
    session.edit(f"{SOLVER}/Ports/1", {"Impedance": impedance, "Current direction": "Z", "Xmin": "-0.001",
                                       "Xmax": "0.001", "Ymin": "-0.001", "Ymax": "0.001", "Zmin": "-0.005",
                                       "Zmax": "0.005"})


def test_a_half_wave_dipole_radiates_the_textbook_pattern(session):
    build_dipole(session, "73", steps_per_wavelength=20, samples=21)
    dump = f"{SOLVER}/Farfield Dumps/farfield dump 1"
    session.edit(dump, {"Type": "1D (Phi constant)", "Frequencies": "1e9"})
    session.edit(dump, {"Phi cut (deg.)": 9.1234567, "Theta min (deg.)": 0.0, "Theta max (deg.)": 180.0,
                        "Theta steps": 36})
    # The second covers the whole sphere, on a grid of phi that misses the cut's plane, whose samples it would
    # otherwise share; the dipole's pattern does not depend on phi.
    # Its frequency has more digits than a short text of it would keep, and its results are selected by it.
    session.edit(f"{SOLVER}/Farfield Dumps/farfield dump 2", {"Frequencies": "1.0000001e9"})

    output = run(session)
    assert "OpenEMS solver successfully completed" in output, output

    cuts = f"{SOLVER}/Results/Farfield Results/farfield dump 1/E_Abs"
    pattern = {point["Theta"]: point["Values"] for point in curve(session, cuts, f"{cuts}/E_Abs (1)")}
    assert len(pattern) == 37
    worst = 0.0
    for theta, field in pattern.items():
        if 10 <= theta <= 170:
            angle = math.radians(theta)
            expected = math.cos(math.pi / 2 * math.cos(angle)) / math.sin(angle)
            worst = max(worst, abs(field / pattern[90.0] - expected))
    print(f"Dipole in a session: largest deviation from the closed-form pattern {worst:.4f}")
    assert worst < 0.01
    sphere = f"{SOLVER}/Results/Farfield Results/farfield dump 2/E_Abs/E_Abs (1)"
    drawn = scene(session, sphere)
    assert drawn["Children"] > 0 and drawn.get("Points"), drawn
    # The port's reference impedance is the one that its expression gives, 73 ohms.
    plots = f"{SOLVER}/Results/1D Results"
    impedances = curve(session, f"{plots}/Ports/Impedances", f"{plots}/Ports/Impedances/Z1")
    reflections = curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S1,1")
    assert len(impedances) == len(reflections) == 21
    for z, s11 in zip(impedances, reflections):
        z, s11 = complex(*z["Values"]), complex(*s11["Values"])
        assert abs(s11 - (z - 73) / (z + 73)) < 1e-6, (z, s11)
    assert not session.ui.messages.errors


def test_a_port_impedance_in_kilo_ohms_is_simulated_and_stored_in_kilo_ohms(session):
    # 0.073 kOhm is the 73 Ohm of the textbook dipole. Whatever unit the impedance curve is stored in, read in it
    # the port's own reflection is (Z - 73 Ohm) / (Z + 73 Ohm).
    session.edit("Units", {"Resistance": "kOhm"})
    session.settle()
    build_dipole(session, "0.073", steps_per_wavelength=12, samples=5, dumps=0)
    output = run(session)
    assert "OpenEMS solver successfully completed" in output, output

    plots = f"{SOLVER}/Results/1D Results"
    impedances = curve(session, f"{plots}/Ports/Impedances", f"{plots}/Ports/Impedances/Z1")
    reflections = curve(session, f"{plots}/S-Parameter", f"{plots}/S-Parameter/S1,1")
    with session.account.database() as database:
        stored = {quantity["name"]: quantity["units"] for series in database.Projects[session.collection].find(
            {"SchemaType": "EntityMetadataSeries"}) for quantity in series["Quantities"]}
    units = stored["Ports/Impedances/Z1"]
    # A curve that names no unit is read in the project's unit.
    ohms = {"Ohm": 1.0, "kOhm": 1e3, "": 1e3}[units[0]]
    # Every curve says the unit it holds, in whichever unit the project types its values: the pulse and the
    # S-parameters are pure numbers.
    expected = {"Excitation/E-Field (1)": [""], "Excitation/H-Field (1)": [""], "Ports/Voltages/V1 (1)": ["V"],
                "Ports/Currents/I1 (1)": ["A"], "Ports/Impedances/Z1": ["Ohm", "Ohm"], "S-Parameter/S1,1": ["", ""]}
    assert {name: stored.get(name) for name in expected} == expected
    assert len(impedances) == len(reflections) == 5
    for z, s11 in zip(impedances, reflections):
        z, s11 = complex(*z["Values"]) * ohms, complex(*s11["Values"])
        assert abs(s11 - (z - 73) / (z + 73)) < 1e-6, (units, z, s11)

