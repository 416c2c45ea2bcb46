"""What the CST connector exports from the tool in a commit, as its requests to the link service send it."""

import struct

import gridfs


def cube(size):
    """An ASCII STL text of a cube with one corner at the origin, as the tool exports a shape."""
    corners = [(x, y, z) for x in (0, size) for y in (0, size) for z in (0, size)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    text = "solid cube\n"
    for a, b, c, d in faces:
        for triangle in ((a, b, c), (a, c, d)):
            text += "facet normal 0 0 0\nouter loop\n"
            text += "".join("vertex {} {} {}\n".format(*corners[index]) for index in triangle)
            text += "endloop\nendfacet\n"
    return text + "endsolid cube\n"


CUBE = cube(1)


def string(text):
    data = text.encode() if isinstance(text, str) else text
    return struct.pack("<Q", len(data) + 1) + data + b"\0"


def results(runs):
    """The connector's upload: {run ID: ({parameter: value}, {file name: text})}."""
    data = struct.pack("<Q", len(runs))
    for run, (parameters, files) in runs.items():
        listed = dict(files, **{"parameters.info": "".join(f"{name}\n{value}\n" for name, value in parameters.items())})
        data += struct.pack("<QQ", run, len(listed)) + string(f"meta{run}")
        for name, text in listed.items():
            data += string(name) + string(name + "#") + string(text)
    return data


def curve_file(scale):
    lines = [f"({f}, ({scale * f}+{scale}j))" for f in (1.0, 2.0, 3.0)]
    return "S1,1\nFrequency / GHz\nS\n3\n" + "\n".join(lines) + "\n"


def send_results(session, connector, data, append=False, length=None):
    with session.account.database() as database:
        object_id = gridfs.GridFS(database.Projects, collection=session.collection).put(data)
    connector.request("Result1D", {"Append": append, "File.Content": str(object_id),
                                   "File.Content.DataLength.Uncompressed": len(data) if length is None else length})


HARNESS = ('<Harness><Knots><Knot ID="A" X="0" Y="0" Z="0"/><Knot ID="B" X="10" Y="0" Z="0"/></Knots>'
           '<Segments><Segment Knot1ID="A" Knot2ID="B"/></Segments></Harness>')


def exports(session, connector, run_scales, harness=("", "")):
    """Sends, between the upload of the files and "FilesUploaded", what the connector exports; `harness` is the
    description and its hash."""
    def send(_upload):
        # Units and materials come with CR LF line ends, the parameters with LF: both give the same lines.
        units = "mm\nK\nV\nA\nOhm\nS\nF\nH\nGHz\nns\n".replace("\n", "\r\n")
        connector.request("UnitsInformation", {"File.Content": units})
        materials = ("Copper\n1 0.5 0\nNormal\n1 1 1\n4 4 4\n0 0 0\nPEC\n0.5 0.5 0.5\nPEC\n$background\n0 0 0\nNormal\n"
                     "1 1 1\n1 1 1\n0 0 0\n")
        connector.request("MaterialsInformation", {"File.Content": materials.replace("\n", "\r\n")})
        connector.request("ParametersInformation", {"File.Content": "5\nw\n2.5\nwidth\n"})
        connector.request("HistoryInformation", {"File.Content": "Component.New \"component1\"\n"})
        connector.request("ShapesInformation", {"File.Content": "Component1\\Solid1\nCopper\n"})
        connector.request("ShapesTriangles", {"File.Name": ["Component1\\Solid1"], "File.Content": [CUBE],
                                              "File.Hash": ["cube-1"]})
        connector.request("HarnessData", {"File.Content": harness[0], "File.Hash": harness[1]})
        send_results(session, connector, results({run: ({"w": scale}, {"1D Results\\S-Parameters\\S1,1": curve_file(scale)})
                                                   for run, scale in run_scales.items()}))
    return send
