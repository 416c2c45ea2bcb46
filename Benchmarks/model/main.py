"""The model service with a project of 10,000 entities against one of 1,000, through a whole back end.

The goals: opening takes at most 12 times as long, and one property edit at most 3 times.
"""

import statistics
import tempfile
import time
from pathlib import Path

from bravine_testing.host import wait_until
from bravine_testing.model import add, back_end_with_probe, items, new_account

OPENINGS = 5
EDITS = 60


def seconds_of(work):
    start = time.perf_counter()
    work()
    return time.perf_counter() - start


def fill(account, count):
    """Folders of 100 entities with a dozen properties each."""
    with account.open_project(account.name) as session:
        while (present := len(items(session))) < count:
            folder = f"Frames/{present}"
            add(session, *[(f"{folder}/{number}", "EntityCoordinateSystem") for number in range(min(100, count - present))])
        return f"{folder}/0"


def measure(account, entity):
    """The medians of: opening a session, an undo, and an edit that reaches its service."""
    openings, undos, edits = [], [], []
    for _ in range(OPENINGS):
        wait_until(lambda: not account.is_open(account.name))
        start = time.perf_counter()
        with account.open_project(account.name) as session:
            openings.append(time.perf_counter() - start)
            session.select(entity)
            for _ in range(EDITS // OPENINGS):
                edits.append(seconds_of(lambda: session.ui.properties.edit({"Origin/X": f"2 * {len(edits) + 1}"})))
            undos.append(seconds_of(lambda: session.press("Model/Edit/Undo")))
    return map(statistics.median, (openings, undos, edits))


with tempfile.TemporaryDirectory() as folder, back_end_with_probe(Path(folder)) as back_end:
    figures = []
    for count in (1_000, 10_000):
        account = new_account(back_end)
        opening, undo, edit = measure(account, fill(account, count))
        figures.append((opening, undo, edit))
        print(f"{count:6} entities: opening {opening * 1e3:.0f} ms, undo {undo * 1e3:.0f} ms, edit {edit * 1e3:.1f} ms")

opening, undo, edit = (large / small for small, large in zip(*figures))
print(f"undo, which reads the whole tree without starting processes: {undo:.2f}")
print(f"one property edit: {edit:.2f} (goal: at most 3)")
print(f"opening: {opening:.2f} (goal: at most 12)")
