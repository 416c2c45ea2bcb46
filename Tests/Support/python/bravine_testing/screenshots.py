"""Reads the screenshots that the client saves: 8-bit RGB or RGBA PNG files without interlacing."""

import struct
import zlib


class Screenshot:
    def __init__(self, path):
        data = open(path, "rb").read()
        if not data.startswith(b"\x89PNG\r\n\x1a\n"):
            raise ValueError(f"{path} is no PNG file")
        position, compressed, header = 8, b"", None
        while position < len(data):
            length, kind = struct.unpack(">I4s", data[position:position + 8])
            body = data[position + 8:position + 8 + length]
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                compressed += body
            position += 12 + length
        self.width, self.height, depth, colour, _, _, interlace = header
        if depth != 8 or colour not in (2, 6) or interlace:
            raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
        self.channels = 3 if colour == 2 else 4
        self.rows = self._unfilter(zlib.decompress(compressed))

    def _unfilter(self, raw):
        stride, step = self.width * self.channels, self.channels
        rows, previous, offset = [], bytearray(stride), 0
        for _ in range(self.height):
            kind, line = raw[offset], bytearray(raw[offset + 1:offset + 1 + stride])
            offset += 1 + stride
            for i in range(stride):
                left = line[i - step] if i >= step else 0
                up = previous[i]
                corner = previous[i - step] if i >= step else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + up) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    estimate = left + up - corner
                    pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                    predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                    line[i] = (line[i] + predictor) & 0xFF
            rows.append(line)
            previous = line
        return rows

    def pixel(self, x, y):
        start = x * self.channels
        return tuple(self.rows[y][start:start + 3])

    def count(self, test, x, y, width, height):
        """How many pixels of the rectangle pass the test of their (red, green, blue)."""
        return sum(1 for row in range(max(y, 0), min(y + height, self.height))
                   for column in range(max(x, 0), min(x + width, self.width)) if test(self.pixel(column, row)))
