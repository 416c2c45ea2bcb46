"""An independent reader of the project export file: prints what it holds as one JSON object."""

import json
import struct
import sys

import bson


def main(path):
    with open(path, "rb") as file:
        data = file.read()
    position = 0

    def integer():
        nonlocal position
        (value,) = struct.unpack_from("<Q", data, position)
        position += 8
        return value

    def block():
        nonlocal position
        length = integer()
        content = data[position:position + length]
        if len(content) != length:
            raise ValueError("the file ends inside a record")
        position += length
        return content

    version = integer()
    project_type = block().decode() if version >= 2 else "Development"
    documents, results = integer(), integer() if version >= 3 else 0
    summary = {"version": version, "type": project_type, "markers": [], "names": [], "large": [], "results": 0}
    for _ in range(documents):
        marker = data[position]
        position += 1
        summary["markers"].append(marker)
        if marker == 1:
            document = bson.decode(block())
            summary["names"].append(document.get("Name"))
        else:
            content, reference = bson.decode(block()), bson.decode(block())
            summary["large"].append({"name": content.get("Name"), "points": len(content.get("Points", [])),
                                     "insertType": reference["InsertType"]})
    for _ in range(results):
        bson.decode(block())
        summary["results"] += 1
    summary["rest"] = len(data) - position
    print(json.dumps(summary))


main(sys.argv[1])
