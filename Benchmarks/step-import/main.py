"""Importing an assembly of 500 solids through a whole back end, against reading and facetting it with Open CASCADE.

The goal: the import takes at most 2 times as long as the kernel alone.
"""

import statistics
import subprocess
import tempfile
import time
from pathlib import Path

from bravine_testing.back_end import BackEnd
from bravine_testing.sandbox import BUILD_FOLDER

SOLIDS = 500
RUNS = 3
PEER = BUILD_FOLDER / "benchmarks" / "step-import"


def import_seconds(back_end, path, run):
    """From the user's choice of the file to the unlocked window with its closing message."""
    account = back_end.client().register(f"importer{run}", f"the-password-of-importer{run}")
    account.create_project(account.name, "Development")
    with account.open_project(account.name) as session:
        session.press("Modeling:Import/Export:Import STEP")
        start = time.perf_counter()
        session.ui.questions.choose_files(path)
        session.wait_for_output(f"{SOLIDS} shape(s) imported.")
        session.wait_until_unlocked()
        return time.perf_counter() - start


with tempfile.TemporaryDirectory() as folder:
    path = Path(folder) / "board.step"
    subprocess.run([PEER, "write", path, str(SOLIDS)], check=True)
    peer = []
    for _ in range(RUNS):
        seconds, solids, triangles = subprocess.run([PEER, "read", path], check=True, capture_output=True,
                                                    text=True).stdout.split()
        assert int(solids) == SOLIDS
        peer.append(float(seconds))
    with BackEnd(Path(folder) / "data") as back_end:
        back_end.set_services("Development", ["Model", "GeometryModelerService"])
        ours = [import_seconds(back_end, path, run) for run in range(RUNS)]

peer_median, ours_median = statistics.median(peer), statistics.median(ours)
print(f"Open CASCADE reading and facetting {SOLIDS} solids ({triangles} triangles): {peer_median * 1e3:.0f} ms")
print(f"import through the modeller, stored and in the model: {ours_median * 1e3:.0f} ms")
print(f"import against the kernel alone: {ours_median / peer_median:.2f} (goal: at most 2)")
