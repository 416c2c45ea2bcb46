"""A microstrip line between two absorbing ends, modelled, meshed and solved in a real session: its ports are ranges
given by expressions, which the model evaluates and keeps out of the mesh, and its impedance is Hammerstad's."""

import math

from fdtd_session import MESH, SOLVER, curve, draw_cuboid, run

# A 2 mm strip 1 mm above the ground plane z = 0, in air, along the whole 60 mm of the mesh. Each port makes its half
# of the strip.
W, H, LENGTH = 0.002, 0.001, 0.06


def test_a_microstrip_line_has_the_impedance_of_hammerstads_formula(session):
    draw_cuboid(session, 0, LENGTH, -0.01, 0.01, 0, 0.008)
    session.edit("Geometry/Cuboid", {"Material": "Materials/Vacuum"})
    session.press("Mesh/Cartesian Mesh/Create Cartesian Mesh")
    session.settle()
    session.edit(MESH, {"Number of steps along diagonal": 160, "Maximum frequency": 5e9})
    session.press("Model/Create/Create Parameter")
    session.edit("Parameters/parameter1", {"Value": str(LENGTH / 2)})
    session.press("OpenEMS/Solver/Create Solver")
    session.settle()
    session.edit(SOLVER, {"Fmin": 1e9, "Fmax": 5e9, "Fsamples": 21, "Ports": "1", "Max. timesteps": 8000,
                          "Xmin": "PML_8", "Xmax": "PML_8", "Ymin": "PEC", "Ymax": "PEC", "Zmin": "PEC",
                          "Zmax": "MUR"})
    for _ in range(2):
        session.select(SOLVER)
        session.settle()
        session.press("OpenEMS/Ports/Add Microstrip Port")
        session.settle()
    ends = {"1": ("0", "parameter1", "+X"), "2": ("parameter1", "2 * parameter1", "-X")}
    for number, (start, stop, direction) in ends.items():
        session.edit(f"{SOLVER}/Ports/{number}", {"Propagation direction": direction, "Up direction": "+Z"})
        session.edit(f"{SOLVER}/Ports/{number}", {"Xmin": start, "Xmax": stop, "Ymin": str(-W / 2),
                                                  "Ymax": str(W / 2), "Zmin": "0", "Zmax": str(H)})

    # The ports have no material: the mesher, which refuses such bodies, must not be given them.
    output = run(session)
    assert "OpenEMS solver successfully completed" in output, output

    effective = 1.0
    expected = 376.730313668 / math.sqrt(effective) / (W / H + 1.393 + 0.667 * math.log(W / H + 1.444))
    plots = f"{SOLVER}/Results/1D Results"
    points = curve(session, f"{plots}/Ports/Impedances", f"{plots}/Ports/Impedances/Z1")
    assert len(points) == 21
    worst = max(abs(abs(complex(*point["Values"])) / expected - 1) for point in points)
    print(f"Microstrip in a session: closed form {expected:.1f} ohms, largest deviation {worst:.3f}")
    assert worst < 0.1
    assert len(curve(session, f"{plots}/Ports/Voltages", f"{plots}/Ports/Voltages/V1 (1)")) > 50
    assert not session.ui.messages.errors
