"""A box and a sphere meshed into about 500,000 tetrahedra: through a whole back end, from the press of "Update Tet
Mesh" to the stored mesh, against the gmsh program with the same geometry, options and size fields (the mesher's
size restricted to every curve and surface, and extended from the boundary into the volumes).

The goals: at most 1.5 times as long as gmsh, and at most 2 times its memory. The Cartesian mesher's figure
(cartesian.py) is printed first.
"""

import re
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from bravine_testing.back_end import BackEnd

sys.path.insert(0, str(Path(__file__).parents[2] / "Services" / "GeometryModelerService" / "tests"))
from headless.rubberbands import cuboid_points, sphere_points  # noqa: E402
from modelling import draw  # noqa: E402

import cartesian  # noqa: E402

RUNS = 3
SIZE = 0.23
MESH = "Meshes/Tet 1"

PEER_MODEL = f"""SetFactory("OpenCASCADE");
Box(1) = {{0, 0, 0, 10, 10, 10}};
Sphere(2) = {{20, 5, 5, 5}};
Mesh.Algorithm = 2;
Mesh.Algorithm3D = 1;
Mesh.Optimize = 0;
Mesh.MeshSizeExtendFromBoundary = 1;
Mesh.MinimumCircleNodes = 3;
Field[1] = MathEval;
Field[1].F = "{SIZE}";
Field[2] = Restrict;
Field[2].IField = 1;
Field[2].EdgesList = {{Curve{{:}}}};
Field[2].FacesList = {{Surface{{:}}}};
Field[3] = Min;
Field[3].FieldsList = {{2}};
Background Field = 3;
"""


def peer_run(folder):
    """Seconds of one run of the gmsh program, which writes its mesh file as the mesher stores one."""
    start = time.perf_counter()
    subprocess.run(["gmsh", "-3", str(folder / "peer.geo"), "-o", str(folder / "peer.msh"), "-v", "1"], check=True,
                   stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def peak_kilobytes(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    raise RuntimeError("no peak memory")


def mesher_pid(back_end):
    return next(pid for pid, name in back_end.session_processes().items() if name == "VolumeMesherService")


def our_run(back_end, run):
    """Seconds from the press to the unlocked window with the statistics, the tetrahedra, and the mesher's peak."""
    account = back_end.client().register(f"mesher{run}", f"the-password-of-mesher{run}")
    account.create_project(account.name, "Development")
    with account.open_project(account.name) as session:
        draw(session, "Cuboid", cuboid_points(0, 10, 0, 10, 0, 10))
        draw(session, "Sphere", sphere_points(20, 5, 5, 5))
        for name in ("Geometry/Cuboid", "Geometry/Sphere"):
            session.edit(name, {"Material": "Materials/Vacuum"})
            session.settle()
        session.press("Mesh/Tet Mesh/Create Tet Mesh")
        session.settle()
        session.edit(MESH, {"Maximum edge length": SIZE, "Number of steps along diagonal": 0.0,
                            "Curvature refinement": False, "Distance based refinement": False})
        session.settle()
        session.select(MESH)
        session.settle()
        start = time.perf_counter()
        session.press("Mesh/Tet Mesh/Update Tet Mesh")
        session.wait_for_output("Number of tetrahedrons")
        session.wait_until_unlocked()
        seconds = time.perf_counter() - start
        tets = int(re.search(r"Number of tetrahedrons:\t(\d+)", session.ui.output).group(1))
        return seconds, tets, peak_kilobytes(mesher_pid(back_end))


with tempfile.TemporaryDirectory() as name:
    folder = Path(name)
    (folder / "peer.geo").write_text(PEER_MODEL)
    peer = [peer_run(folder) for _ in range(RUNS)]
    peer_memory = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    peer_tets = subprocess.run(["/usr/bin/python3", "-c", f"""
import gmsh
gmsh.initialize(readConfigFiles=False)
gmsh.option.setNumber("General.Terminal", 0)
gmsh.open("{folder / 'peer.msh'}")
print(sum(len(tags) for tags in gmsh.model.mesh.getElements(3)[1]))
gmsh.finalize()"""], check=True, capture_output=True, text=True).stdout.strip()

    with BackEnd(folder / "data") as back_end:
        back_end.set_services("Development", ["Model", "GeometryModelerService", "VolumeMesherService"])
        ours = [our_run(back_end, run) for run in range(RUNS)]

for line in cartesian.measure():
    print(line)

peer_median = statistics.median(peer)
ours_median = statistics.median(seconds for seconds, _, _ in ours)
our_memory = max(memory for _, _, memory in ours)
print(f"gmsh program: {peer_tets} tetrahedra in {peer_median:.2f} s, peak {peer_memory / 1024:.0f} MiB")
print(f"mesher from the button to the stored mesh: {ours[0][1]} tetrahedra in {ours_median:.2f} s, "
      f"peak of its process {our_memory / 1024:.0f} MiB")
print(f"memory against the gmsh program: {our_memory / peer_memory:.2f} (goal: at most 2)")
print(f"time against the gmsh program: {ours_median / peer_median:.2f} (goal: at most 1.5)")
