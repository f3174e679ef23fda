"""Reads the PNG screenshots that weston's screenshooter writes, with nothing beyond Python's
standard library, and answers the questions the Wayland tests ask of them.

    png_image.py pixel FILE X Y [X Y ...]
        prints the colour at each X,Y as rrggbb, a line each
    png_image.py uniform FILE X Y WIDTH HEIGHT RRGGBB
        exit status 0 when every pixel of the rectangle has that colour; otherwise prints the
        first other colour and where it is, and exits with 1

Only what the screenshooter produces is read: 8 bits per channel, RGB or RGBA, no interlace.
A rectangle of an image can be written out again (save), in the same colour type.
"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4}  # colour type: RGB, RGBA


class Image:
    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        if not data.startswith(SIGNATURE):
            raise SystemExit(f"{path}: not a PNG file")
        position = len(SIGNATURE)
        compressed = bytearray()
        while position < len(data):
            length, kind = struct.unpack(">I4s", data[position : position + 8])
            body = data[position + 8 : position + 8 + length]
            position += 12 + length
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(
                    ">IIBBBBB", body
                )
                if depth != 8 or colour not in CHANNELS or interlace:
                    raise SystemExit(f"{path}: depth {depth}, colour type {colour}, "
                                     f"interlace {interlace}: not read here")
                self.channels = CHANNELS[colour]
            elif kind == b"IDAT":
                compressed += body
            elif kind == b"IEND":
                break
        self.rows = self._unfilter(zlib.decompress(bytes(compressed)))

    def _unfilter(self, raw):
        stride = self.width * self.channels
        bpp = self.channels
        rows = []
        previous = bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind = raw[start]
            row = bytearray(raw[start + 1 : start + 1 + stride])
            if kind == 1:
                for i in range(bpp, stride):
                    row[i] = (row[i] + row[i - bpp]) & 0xFF
            elif kind == 2:
                row = bytearray((a + b) & 0xFF for a, b in zip(row, previous))
            elif kind == 3:
                for i in range(stride):
                    left = row[i - bpp] if i >= bpp else 0
                    row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
            elif kind == 4:
                for i in range(stride):
                    up = previous[i]
                    if i >= bpp:
                        left = row[i - bpp]
                        up_left = previous[i - bpp]
                    else:
                        left = up_left = 0
                    # The neighbour nearest to left + up - up_left, ties to left, then up.
                    to_left = abs(up - up_left)
                    to_up = abs(left - up_left)
                    to_up_left = abs(left + up - 2 * up_left)
                    if to_left <= to_up and to_left <= to_up_left:
                        nearest = left
                    elif to_up <= to_up_left:
                        nearest = up
                    else:
                        nearest = up_left
                    row[i] = (row[i] + nearest) & 0xFF
            rows.append(row)
            previous = row
        return rows

    def rgb(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise SystemExit(f"{x},{y} lies outside the {self.width}x{self.height} image")
        offset = x * self.channels
        return "%02x%02x%02x" % tuple(self.rows[y][offset : offset + 3])

    def save(self, path, left, top, width, height):
        """Writes the rectangle at left,top, width x height, as a PNG of its own."""
        if not (0 <= left and left + width <= self.width and 0 <= top and
                top + height <= self.height):
            raise SystemExit(f"{width}x{height} at {left},{top} does not fit in the "
                             f"{self.width}x{self.height} image")
        colour = next(kind for kind, channels in CHANNELS.items() if channels == self.channels)
        start, end = left * self.channels, (left + width) * self.channels
        # Each row with filter type 0, as it is.
        raw = b"".join(b"\0" + bytes(self.rows[y][start:end]) for y in range(top, top + height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body)))

        header = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
        with open(path, "wb") as file:
            file.write(SIGNATURE + chunk(b"IHDR", header) +
                       chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    command, args = argv[1], argv[2:]
    image = Image(args[0])
    if command == "pixel":
        places = list(map(int, args[1:]))
        for x, y in zip(places[::2], places[1::2]):
            print(image.rgb(x, y))
        return 0
    if command == "uniform":
        left, top, width, height = map(int, args[1:5])
        colour = args[5].lower()
        for y in range(top, top + height):
            for x in range(left, left + width):
                if image.rgb(x, y) != colour:
                    print(f"{image.rgb(x, y)} at {x},{y}")
                    return 1
        return 0
    sys.exit(f"unknown command {command}; see the description at the top of {argv[0]}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
