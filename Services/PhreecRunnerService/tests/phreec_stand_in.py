"""Stands in for the outside solver: records its arguments, reads the two input files with its own reader, and writes
what it found as model.info (JSON with Windows line ends), so that the tests see the files as PHREEC would. At
666 MHz it crashes at once, and at 667 MHz after the first line of its output."""

import json
import struct
import sys
from pathlib import Path


def read_mesh(path):
    data = path.read_bytes()
    at = 0

    def take(form, count=1):
        nonlocal at
        values = struct.unpack_from("<" + form * count, data, at)
        at += struct.calcsize("<" + form * count)
        return values

    (n,) = take("Q")
    nodes = [take("d", 3) for _ in range(n)]
    (t,) = take("Q")
    triangles = [take("i", 3) for _ in range(t)]
    triangle_regions = list(take("i", t)) if t else []
    (k,) = take("Q")
    tets = [take("i", 4) for _ in range(k)]
    tet_regions = list(take("i", k)) if k else []
    (r,) = take("Q")
    names = []
    for _ in range(r):
        (length,) = take("Q")
        names.append(data[at:at + length].decode())
        at += length
    assert at == len(data), "trailing bytes"
    return nodes, triangles, triangle_regions, tets, tet_regions, names


def sub(a, b):
    return [x - y for x, y in zip(a, b)]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def main():
    arguments = sys.argv[1:]
    folder = Path(arguments[arguments.index("-o") + 1])
    model = Path(arguments[-1])
    if arguments[arguments.index("-f") + 1] == "666000000.000000":
        return 3  # a crash before any output
    if arguments[arguments.index("-f") + 1] == "667000000.000000":
        (folder / "model.info").write_bytes(b"R = 1.5\r\n")
        return 2
    lines = model.read_bytes().split(b"\r\n")
    description = [line.decode() for line in lines[:-1]]
    nodes, triangles, triangle_regions, tets, tet_regions, names = read_mesh(model.parent / description[1])

    volumes = {}
    centre = [0.0, 0.0, 0.0]
    for tet, region in zip(tets, tet_regions):
        a, b, c, d = (nodes[i - 1] for i in tet)
        six = dot(sub(b, a), cross(sub(c, a), sub(d, a)))
        volumes[names[region]] = volumes.get(names[region], 0.0) + abs(six) / 6
        centre = [x + (p + q + r + s) / 4 for x, p, q, r, s in zip(centre, a, b, c, d)]
    centre = [x / max(len(tets), 1) for x in centre]

    terminals = {}
    for triangle, region in zip(triangles, triangle_regions):
        a, b, c = (nodes[i - 1] for i in triangle)
        normal = cross(sub(b, a), sub(c, a))
        entry = terminals.setdefault(f"{region}:{names[region]}", {"Area": 0.0, "Normal": [0.0, 0.0, 0.0], "Outward": True})
        entry["Area"] += dot(normal, normal) ** 0.5 / 2
        entry["Normal"] = [x + y / 2 for x, y in zip(entry["Normal"], normal)]
        middle = [(p + q + r) / 3 for p, q, r in zip(a, b, c)]
        entry["Outward"] &= dot(normal, sub(middle, centre)) > 0

    found = {"Arguments": arguments, "Description": description, "Volumes": volumes, "Terminals": terminals,
             "Names": names}
    (folder / "model.info").write_bytes(json.dumps(found, indent=1).replace("\n", "\r\n").encode())
    return 0


if __name__ == "__main__":
    sys.exit(main())
