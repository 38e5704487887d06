"""Screenshots as the X server gives them (32 bits a pixel: blue, green, red, pad), searched for the
exact colours the program draws, and saved as PNG for a person to look at."""

import struct
import zlib

YELLOW = (255, 255, 0)  # the grin frames' face
RED = (255, 0, 0)  # the angry face
BLUE = (0, 0, 255)  # link texts
BLACK = (0, 0, 0)


class Blob:
    """The pixels of one colour found in a region: how many, and their bounding box."""

    def __init__(self, count, left, top, right, bottom):
        self.count = count
        self.left, self.top, self.right, self.bottom = left, top, right, bottom

    def __repr__(self):
        return "Blob(%d px in %d,%d..%d,%d)" % (self.count, self.left, self.top, self.right, self.bottom)


class Shot:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return (r, g, b)

    def find(self, colour, region=None):
        """The pixels of exactly this colour within region (left, top, width, height), or None."""
        left, top, width, height = region or (0, 0, self.width, self.height)
        right, bottom = left + width, top + height
        r, g, b = colour
        needle = bytes((b, g, r))
        data, stride = self.data, self.width
        count = 0
        x0 = y0 = 1 << 30
        x1 = y1 = -1
        i = data.find(needle, top * stride * 4)
        end = min(bottom, self.height) * stride * 4
        while 0 <= i < end:
            if i % 4 == 0:
                n = i // 4
                y, x = divmod(n, stride)
                if left <= x < right:
                    count += 1
                    x0, x1 = min(x0, x), max(x1, x)
                    y0, y1 = min(y0, y), max(y1, y)
            i = data.find(needle, i + 1)
        return Blob(count, x0, y0, x1 + 1, y1 + 1) if count else None

    def count_if(self, test, region):
        """How many pixels (r, g, b) of region pass test."""
        left, top, width, height = region
        return sum(1 for y in range(top, top + height) for x in range(left, left + width) if test(self.pixel(x, y)))

    def count(self, colour, region=None):
        blob = self.find(colour, region)
        return blob.count if blob else 0

    def save_png(self, path):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            line = self.data[y * self.width * 4:(y + 1) * self.width * 4]
            rgb = bytearray(len(line) // 4 * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows += rgb

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
            f.write(chunk(b"IEND", b""))
