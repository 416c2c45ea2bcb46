"""The time-domain solver against openEMS in the same run: a vacuum box of 160 x 160 x 160 cells with PEC walls and
1 mm cells, excited at its centre, stepped on one thread.

The goals: at least 1.5 times openEMS's cell updates per second (aim: 3), in at most 300 bytes per cell at the peak.
Both figures count the time stepping alone, which openEMS reports as its speed. The bytes per update are those that the
stepping moves between memory and processor as its model counts them: a pass through the grid reads and writes the six
field arrays once, 48 bytes a cell, for all the steps of its wavefront.

The two programs run in turns, ROUNDS times each, so that a load that other work puts on the machine weighs on both
alike; the ratio is the median of the ratios of the rounds.
"""

import json
import re
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

CELLS = 160
STEPS = 500
ROUNDS = 3
ROOT = Path(__file__).resolve().parents[2]

PEER = """
import sys
from CSXCAD import ContinuousStructure
from openEMS import openEMS
import numpy
n, steps, folder = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
fdtd = openEMS(NrTS=steps, EndCriteria=0)
fdtd.SetGaussExcite(5.5e9, 4.5e9)
fdtd.SetBoundaryCond(["PEC"] * 6)
csx = ContinuousStructure()
fdtd.SetCSX(csx)
grid = csx.GetGrid()
grid.SetDeltaUnit(1e-3)
lines = numpy.arange(n)
for axis in "xyz":
    grid.SetLines(axis, lines)
excitation = csx.AddExcitation("centre", exc_type=0, exc_val=[0, 1, 0])
c = n // 2
excitation.AddBox([c, c, c], [c, c + 1, c])
fdtd.Run(folder, cleanup=True, numThreads=1, verbose=0)
"""


def peer_speed():
    """openEMS's own figure for its stepping, in cell updates per second."""
    with tempfile.TemporaryDirectory() as folder:
        output = subprocess.run([sys.executable, "-c", PEER, str(CELLS), str(STEPS), folder], check=True,
                                capture_output=True, text=True).stdout
    speed = re.search(r"Speed:\s*([0-9.eE+]+)\s*MCells/s", output)
    if not speed:
        raise RuntimeError("openEMS reported no speed:\n" + output)
    return float(speed.group(1)) * 1e6


def own_run(*options):
    output = subprocess.run([str(ROOT / "build" / "benchmarks" / "time-domain"), str(CELLS), str(STEPS), *options],
                            check=True, capture_output=True, text=True).stdout
    return json.loads(output.strip().splitlines()[-1])


def main():
    rounds = []
    for _ in range(ROUNDS):
        ours = own_run()
        rounds.append((ours, peer_speed()))
    ours, _ = rounds[0]
    print(f"grid: {CELLS} x {CELLS} x {CELLS} cells, {STEPS} steps, one thread, loop {ours['variant']}")
    for number, (own, peer) in enumerate(rounds, 1):
        speed = own["cell_updates_per_second"]
        print(f"round {number}: time-domain solver {speed / 1e6:.1f}, openEMS {peer / 1e6:.1f} million cell updates "
              f"per second: {speed / peer:.2f}")
    print(f"set-up {ours['setup_seconds']:.2f} s")
    for name, depth in (("in wavefronts", "0"), ("one step per pass", "1")):
        probed = own_run(depth, "0", "point")
        print(f"with a monitor at the centre that samples every step, {name}: "
              f"{probed['cell_updates_per_second'] / 1e6:.1f} million cell updates per second "
              f"({probed['passes']} passes)")
    print(f"memory traffic: {ours['bytes_per_update']:.1f} bytes per cell update "
          f"({ours['passes']} passes through the grid for {STEPS} steps)")
    print(f"peak memory: {max(own['peak_bytes_per_cell'] for own, _ in rounds):.0f} bytes per cell (goal: at most 300)")
    ratio = statistics.median(own["cell_updates_per_second"] / peer for own, peer in rounds)
    print(f"speed against openEMS: {ratio:.2f} (goal: at least 1.5, aim: 3.0)")


if __name__ == "__main__":
    main()
