"""An LTspice commit whose RAW file has 1,000,000 points against one of 100,000, through a whole back end: the link
service reads the file, stores a series of two voltages and their curves, and makes the version.

The goal: the larger commit takes at most 12 times as long.
"""

import math
import statistics
import struct
import tempfile
import time
from pathlib import Path

from bravine_testing.tool_links import Connector, link_back_end

RUNS = 3


def raw_file(points):
    """As LTspice writes a transient: a UTF-16 header, times as doubles and the voltages as floats."""
    header = (f"Title: * rc.asc\nPlotname: Transient Analysis\nFlags: real forward\nNo. Variables: 3\n"
              f"No. Points: {points}\nVariables:\n\t0\ttime\ttime\n\t1\tV(in)\tvoltage\n\t2\tV(out)\tvoltage\nBinary:\n")
    record = struct.Struct("<dff")
    payload = bytearray(record.size * points)
    for point in range(points):
        t = 1e-8 * point
        record.pack_into(payload, record.size * point, t, 1.0, 1 - math.exp(-t / 1e-3))
    return header.encode("utf-16") + bytes(payload)


def seconds_of_commit(connector, files):
    marks = {}

    def started(_upload):
        marks["start"] = time.perf_counter()

    connector.commit("C:\\work\\rc.asc", files, "run", between=started)
    return time.perf_counter() - marks["start"]


with tempfile.TemporaryDirectory() as folder, link_back_end(Path(folder), "SpiceLinkService") as back_end:
    account = back_end.client().register("engineer", "the password of the engineer")
    account.create_project("Filter", "Development")
    with account.open_project("Filter") as session:
        session.press("LTSpice Project/Local Project/Import")
        connector = Connector(session, "SpiceLinkService", "LTSpice.")
        figures = {}
        for points in (100_000, 1_000_000):
            files = {"rc.asc": b"Version 4\n", "rc.raw": raw_file(points)}
            seconds_of_commit(connector, files)
            figures[points] = statistics.median(seconds_of_commit(connector, files) for _ in range(RUNS))
            print(f"{points:9,} points ({len(files['rc.raw']) / 1e6:.1f} MB): {figures[points]:.2f} s from "
                  f"\"FilesUploaded\" to \"Copy\"")

print(f"1,000,000 points against 100,000: {figures[1_000_000] / figures[100_000]:.2f} (goal: at most 12)")
