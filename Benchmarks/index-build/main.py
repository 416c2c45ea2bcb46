"""Other writers and readers while one client indexes and drops a collection of 1,500,000 documents.

An index build is a series of short transactions, like a large write, so that the other clients of the server wait
for one slice, not for the whole build. The goal: the slowest insert of another client during the build and the drop
within 1 s, and a ratio of the slowest such insert to the build's own time of at most 0.05.
"""

import statistics
import sys
import tempfile
import threading
import time

from bravine_testing.database import DatabaseServer

DOCUMENTS = int(sys.argv[1]) if len(sys.argv) > 1 else 1_500_000
BATCH = 10_000


def fill(collection):
    for first in range(0, DOCUMENTS, BATCH):
        collection.insert_many(
            [{"k": (n * 7919) % 1_000_003, "s": "x" * 50, "n": n} for n in range(first, min(first + BATCH, DOCUMENTS))],
            ordered=False,
        )


class Probe:
    """Another client that inserts and reads in a collection of its own, and notes how long each takes."""

    def __init__(self, collection):
        self.collection = collection
        self.inserts = []
        self.reads = []
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run)

    def _run(self):
        while not self._stop.wait(0.02):
            start = time.monotonic()
            self.collection.insert_one({"a": 1})
            self.inserts.append(time.monotonic() - start)
            start = time.monotonic()
            self.collection.find_one({"a": 1})
            self.reads.append(time.monotonic() - start)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *_):
        self._stop.set()
        self._thread.join()


def main():
    with tempfile.TemporaryDirectory(prefix="bravine-benchmark-") as folder, DatabaseServer(folder) as server:
        big = server.connect().Projects.big
        other = server.connect().Projects.other
        start = time.monotonic()
        fill(big)
        print(f"Inserted {DOCUMENTS:,} documents in {time.monotonic() - start:.1f} s")

        with Probe(other) as during_build:
            start = time.monotonic()
            big.create_index([("k", 1), ("s", 1), ("n", 1)], name="big1")
            big.create_index([("s", 1), ("k", -1)], name="big2")
            build = time.monotonic() - start
        assert big.find_one({"k": 7919}, hint="big1")["n"] == 1

        with Probe(other) as during_drop:
            start = time.monotonic()
            big.drop_indexes()
            big.drop()
            removal = time.monotonic() - start

        slowest = max(during_build.inserts + during_drop.inserts)
        print(f"Two index builds: {build:.1f} s; another client's {len(during_build.inserts)} inserts meanwhile: "
              f"median {statistics.median(during_build.inserts) * 1e3:.1f} ms, "
              f"slowest {max(during_build.inserts) * 1e3:.0f} ms; reads slowest {max(during_build.reads) * 1e3:.0f} ms")
        print(f"Dropping the indexes and the collection: {removal:.1f} s; inserts meanwhile: "
              f"slowest {max(during_drop.inserts) * 1e3:.0f} ms")
        print(f"Slowest insert of another client (target: within 1 s): {slowest:.2f} s")
        print(f"Slowest insert to build time (target: at most 0.05): {slowest / build:.3f}")


main()
