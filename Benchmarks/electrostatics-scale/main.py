"""A charged ball inside a grounded sphere, meshed at three sizes ten times apart, solved through a whole back end from
the press of "Run Solver" to the stored potential and field. Beside each, the GetDP program alone on the very files
that the service wrote, with its default solver, as the peer; a peer run longer than the limit is stopped and given
as more than that.

The goals: the time at ten times the tetrahedra at most 12 times the time before, and GetDP's peak memory at
2,000,000 tetrahedra under 8 GB.

    Benchmarks/run electrostatics-scale [--sizes 20000,200000,2000000] [--peer-limit SECONDS]
"""

import argparse
import importlib.util
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

SOLVER_TESTS = Path(__file__).parents[2] / "Services" / "GetdpRunnerService" / "tests"
sys.path.insert(0, str(SOLVER_TESTS))
from electrostatics import SOLVER, ball, mesh, set_potential  # noqa: E402

_specification = importlib.util.spec_from_file_location("solver_tests", SOLVER_TESTS / "conftest.py")
solver_tests = importlib.util.module_from_spec(_specification)
_specification.loader.exec_module(solver_tests)

KEPT = "WARNING: The working folder has not been deleted for debugging purposes: "
# The edge that gives about 200,000 tetrahedra in this model. The count grows about as the edge to the power -2.7
# rather than -3, since the steps per circle keep the ball's surface finer than the edge asks.
EDGE_AT_200000 = 0.053
EDGE_EXPONENT = 2.7


class PeakMemory:
    """The largest resident size of any running GetDP program, read from /proc twice a second."""

    def __init__(self):
        self.peak = 0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._watch, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *_):
        self._stop.set()
        self._thread.join()

    def _watch(self):
        while not self._stop.wait(0.5):
            for status in Path("/proc").glob("[0-9]*/status"):
                try:
                    text = status.read_text()
                except OSError:
                    continue
                if "\nName:\tgetdp\n" not in "\n" + text:
                    continue
                for line in text.splitlines():
                    if line.startswith("VmHWM:"):
                        self.peak = max(self.peak, int(line.split()[1]) * 1024)


def tetrahedra(mesh_file):
    """The number of 4-node tetrahedra of an MSH 2.2 file."""
    count = 0
    inside = False
    with open(mesh_file) as lines:
        for line in lines:
            if line.startswith("$Elements"):
                inside, header = True, True
                continue
            if line.startswith("$EndElements"):
                break
            if inside:
                if header:
                    header = False
                    continue
                count += line.split(maxsplit=2)[1] == "4"
    return count


def run_solver(session):
    """Seconds from the press to the stored results and the unlocked window, the seconds that GetDP reports, and its
    peak memory in bytes."""
    output = f"{SOLVER}/Output"
    before = session.ui.tree[output].id if output in session.ui.tree else None
    session.select(SOLVER)
    session.settle()
    with PeakMemory() as memory:
        start = time.perf_counter()
        session.press("GetDP/Solver/Run Solver")
        session.wait_until(lambda: output in session.ui.tree and session.ui.tree[output].id != before, seconds=7200,
                           what="the run to end")
        session.wait_until_unlocked()
        seconds = time.perf_counter() - start
    if "ERROR" in session.ui.output:
        raise RuntimeError(session.ui.output)
    inside = float(re.findall(r"Wall = ([0-9.]+)s", session.ui.output)[-1])
    return seconds, inside, memory.peak


# The direct solver's memory grows with the square of the unknowns; the peer gets no more than this machine can spare.
PEER_MEMORY = 10 * 2**30


def peer_run(inputs, folder, limit):
    """Seconds of the GetDP program alone with its default solver in a fresh copy of the inputs, or a text that says why
    it did not finish, and its peak memory."""
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    for name in ("model.msh", "model.pro"):
        shutil.copy(inputs / name, folder / name)
    with PeakMemory() as memory:
        start = time.perf_counter()
        try:
            subprocess.run(["getdp", "model", "-solve", "EleSta_v", "-post", "Map"], cwd=folder, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=limit,
                           preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (PEER_MEMORY, PEER_MEMORY)))
            result = f"{time.perf_counter() - start:.1f} s"
        except subprocess.TimeoutExpired:
            result = f"more than {limit:.0f} s (stopped)"
        except subprocess.CalledProcessError:
            result = f"failed within {PEER_MEMORY / 2**30:.0f} GB of memory"
    return result, memory.peak


def largest_difference(ours, peers):
    """The largest difference, in volts, between two tables of the potential on the same elements, or why there is
    none."""
    if not peers.exists():
        return "nothing (the peer did not finish)"
    largest = 0.0
    with open(ours) as first, open(peers) as second:
        for one, other in zip(first, second):
            values, others = one.split(), other.split()
            if len(values) != len(others):
                return "nothing (the tables differ in shape)"
            # The element's type, number and coordinates are the same in both, so only the potentials can differ.
            for value, another in zip(values[2:], others[2:]):
                largest = max(largest, abs(float(value) - float(another)))
    return f"{largest:.2e} V"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sizes", default="20000,200000,2000000")
    parser.add_argument("--peer-limit", type=float, default=900)
    arguments = parser.parse_args()
    sizes = [int(size) for size in arguments.sizes.split(",")]

    rows = []
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        (folder / "installation").mkdir()
        with solver_tests.start_back_end(folder / "installation", probes=()) as back_end:
            back_end.set_services("Development", ["Model", "GeometryModelerService", "VolumeMesherService",
                                                  "GetdpRunnerService"])
            for size in sizes:
                with solver_tests.open_project(back_end) as session:
                    conductor = ball(session, 1.0, "Materials/PEC")
                    set_potential(session, conductor, 10.0)
                    mesh(session, 3.0, EDGE_AT_200000 * (200000 / size) ** (1 / EDGE_EXPONENT))
                    session.press("GetDP/Solver/Create Solver")
                    session.settle()
                    # The run keeps its folder, which gives the peer the very files that the service wrote.
                    session.edit(SOLVER, {"Debug": True})
                    session.settle()
                    seconds, inside, peak = run_solver(session)
                    kept = Path(session.ui.output.split(KEPT)[-1].splitlines()[0])
                    inputs = folder / f"inputs-{size}"
                    inputs.mkdir()
                    for file in ("model.msh", "model.pro", "potential.pos"):
                        shutil.copy(kept / file, inputs / file)
                    shutil.rmtree(kept)
                cells = tetrahedra(inputs / "model.msh")
                peer_text, peer_peak = peer_run(inputs, folder / "peer", arguments.peer_limit)
                difference = largest_difference(inputs / "potential.pos", folder / "peer" / "potential.pos")
                shutil.rmtree(inputs)
                rows.append((cells, seconds))
                print(f"{cells} tetrahedra: {seconds:.1f} s from the button to the stored results, of which GetDP "
                      f"reports {inside:.1f} s, GetDP at most "
                      f"{peak / 2**30:.2f} GB; GetDP alone with its default solver: {peer_text}, at most "
                      f"{peer_peak / 2**30:.2f} GB; the potential differs from the direct solve's by at most "
                      f"{difference}", flush=True)

    for (small, before), (large, after) in zip(rows, rows[1:]):
        print(f"time at {large} against {small} tetrahedra ({large / small:.1f} times as many): "
              f"{after / before:.2f} (goal: at most 12)")


main()
