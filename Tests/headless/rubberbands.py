"""The points that the viewer's rubberbands give once the user has drawn a primitive, each (ID, u, v, w) in the
drawing plane, and the plane's placement."""

import math

#: The drawing plane of the model's own axes, as sixteen values by rows.
IDENTITY = [1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0]


def placement(origin=(0.0, 0.0, 0.0), angle=0.0):
    """A drawing plane turned by the angle (degrees) about z and moved to the origin, as sixteen values by rows."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return [c, -s, 0.0, origin[0], s, c, 0.0, origin[1], 0.0, 0.0, 1.0, origin[2], 0.0, 0.0, 0.0, 1.0]


def cuboid_points(x0, x1, y0, y1, z0, z1):
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    return [(i + 1, x, y, z0) for i, (x, y) in enumerate(corners)] + [(i + 5, x, y, z1) for i, (x, y) in enumerate(corners)]


def cylinder_points(x, y, z0, z1, r):
    base = [(1, x, y, z0)] + [(2 + i, x + r * math.cos(i * math.pi / 2), y + r * math.sin(i * math.pi / 2), z0) for i in range(4)]
    inner = [(100 + i, x, y, z0) for i in range(4)]
    top = [(id + 5, u, v, z1) for id, u, v, _ in base]
    return base + inner + top


def cone_points(x, y, z0, z1, bottom, top):
    points = cylinder_points(x, y, z0, z1, bottom)
    rim = [(11 + i, x + top * math.cos(i * math.pi / 2), y + top * math.sin(i * math.pi / 2), z1) for i in range(4)]
    return points + rim


def sphere_points(x, y, z, r):
    return [(1, x, y, z), (2, x + r, y, z), (3, x - r, y, z), (4, x, y + r, z), (5, x, y - r, z), (6, x, y, z + r), (7, x, y, z - r)]


def torus_points(x, y, z, major, minor):
    first = [(2 + i, x + (major - minor) * math.cos(i * math.pi / 2), y + (major - minor) * math.sin(i * math.pi / 2), z) for i in range(4)]
    second = [(6 + i, x + (major + minor) * math.cos(i * math.pi / 2), y + (major + minor) * math.sin(i * math.pi / 2), z) for i in range(4)]
    middle = [(id, x + major * math.cos(i * math.pi / 2), y + major * math.sin(i * math.pi / 2), z) for i, id in enumerate((206, 307, 408, 509))]
    return [(1, x, y, z)] + first + second + middle


def pyramid_points(x0, x1, y0, y1, z0, z1):
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    return [(i + 1, x, y, z0) for i, (x, y) in enumerate(corners)] + [(5, (x0 + x1) / 2, (y0 + y1) / 2, z0), (6, (x0 + x1) / 2, (y0 + y1) / 2, z1)]
