"""Reads screenshots in the X Window Dump format that xwd writes, with nothing beyond Python's
standard library, and answers the few questions the black-box tests ask of them.

    xwd_image.py pixel FILE X Y
        prints the colour at X,Y as rrggbb
    xwd_image.py same FILE_A AX AY FILE_B BX BY WIDTH HEIGHT
        exit status 0 when the two rectangles hold the same pixels; otherwise prints the
        first difference and exits with 1
    xwd_image.py uniform FILE X Y WIDTH HEIGHT RRGGBB
        exit status 0 when every pixel of the rectangle has that colour
    xwd_image.py png FILE X Y WIDTH HEIGHT OUT.png
        writes the rectangle as a PNG, for a person to look at
    xwd_image.py run FILE X Y RRGGBB
        prints "LEFT RIGHT TOP BOTTOM": how far the colour at X,Y (which must be RRGGBB) reaches
        along its row and its column without a break, ends included
    xwd_image.py box FILE X Y WIDTH HEIGHT RRGGBB
        prints "LEFT TOP RIGHT BOTTOM", the smallest box around every pixel of that colour in
        the rectangle, ends included; exit status 1 when there is none
"""

import struct
import sys
import zlib

HEADER_FIELDS = (
    "header_size file_version pixmap_format pixmap_depth pixmap_width pixmap_height xoffset "
    "byte_order bitmap_unit bitmap_bit_order bitmap_pad bits_per_pixel bytes_per_line "
    "visual_class red_mask green_mask blue_mask bits_per_rgb colormap_entries ncolors "
    "window_width window_height window_x window_y window_bdrwidth"
).split()
Z_PIXMAP = 2
LSB_FIRST = 0
COLOUR_ENTRY_SIZE = 12


class Image:
    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        header = dict(zip(HEADER_FIELDS, struct.unpack(">25I", data[:100])))
        if header["file_version"] != 7 or header["pixmap_format"] != Z_PIXMAP:
            sys.exit(f"{path}: not a Z-pixmap XWD file of version 7")
        if header["bits_per_pixel"] not in (24, 32):
            sys.exit(f"{path}: {header['bits_per_pixel']} bits per pixel are not handled")
        self.width = header["pixmap_width"]
        self.height = header["pixmap_height"]
        self.bytes_per_pixel = header["bits_per_pixel"] // 8
        self.stride = header["bytes_per_line"]
        self.little_endian = header["byte_order"] == LSB_FIRST
        self.masks = (header["red_mask"], header["green_mask"], header["blue_mask"])
        start = header["header_size"] + header["ncolors"] * COLOUR_ENTRY_SIZE
        self.pixels = data[start:]

    def raw(self, x, y, width=1):
        """The stored bytes of a run of pixels in one row."""
        if not (0 <= x and x + width <= self.width and 0 <= y < self.height):
            sys.exit(f"pixels {x}..{x + width - 1},{y} lie outside the {self.width}x{self.height} image")
        at = y * self.stride + x * self.bytes_per_pixel
        return self.pixels[at : at + width * self.bytes_per_pixel]

    def rgb(self, x, y):
        value = int.from_bytes(self.raw(x, y), "little" if self.little_endian else "big")
        return tuple(channel(value, mask) for mask in self.masks)


def channel(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift


def hex_colour(rgb):
    return "%02x%02x%02x" % rgb


def write_png(path, rows):
    def chunk(kind, body):
        return (
            struct.pack(">I", len(body))
            + kind
            + body
            + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
        )

    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for rgb in row for c in rgb) for row in rows)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n")
        file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        file.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        file.write(chunk(b"IEND", b""))


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "pixel":
        image = Image(args[0])
        print(hex_colour(image.rgb(int(args[1]), int(args[2]))))
        return 0
    if command == "same":
        a, ax, ay = Image(args[0]), int(args[1]), int(args[2])
        b, bx, by = Image(args[3]), int(args[4]), int(args[5])
        width, height = int(args[6]), int(args[7])
        for y in range(height):
            if a.raw(ax, ay + y, width) == b.raw(bx, by + y, width):
                continue
            for x in range(width):
                pa, pb = a.rgb(ax + x, ay + y), b.rgb(bx + x, by + y)
                if pa != pb:
                    print(f"first difference at {x},{y}: {hex_colour(pa)} against {hex_colour(pb)}")
                    return 1
        return 0
    if command == "uniform":
        image = Image(args[0])
        x0, y0, width, height = (int(v) for v in args[1:5])
        wanted = args[5].lower()
        for y in range(y0, y0 + height):
            row = image.raw(x0, y, width)
            if row == image.raw(x0, y) * width and hex_colour(image.rgb(x0, y)) == wanted:
                continue
            for x in range(x0, x0 + width):
                found = hex_colour(image.rgb(x, y))
                if found != wanted:
                    print(f"{x},{y} is {found}, not {wanted}")
                    return 1
        return 0
    if command == "png":
        image = Image(args[0])
        x0, y0, width, height = (int(v) for v in args[1:5])
        rows = [[image.rgb(x, y) for x in range(x0, x0 + width)] for y in range(y0, y0 + height)]
        write_png(args[5], rows)
        return 0
    if command == "run":
        image = Image(args[0])
        x, y, wanted = int(args[1]), int(args[2]), args[3].lower()
        if hex_colour(image.rgb(x, y)) != wanted:
            print(f"{x},{y} is {hex_colour(image.rgb(x, y))}, not {wanted}")
            return 1

        def reach(step_x, step_y):
            px, py = x, y
            while True:
                nx, ny = px + step_x, py + step_y
                if not (0 <= nx < image.width and 0 <= ny < image.height):
                    return px, py
                if hex_colour(image.rgb(nx, ny)) != wanted:
                    return px, py
                px, py = nx, ny

        print(reach(-1, 0)[0], reach(1, 0)[0], reach(0, -1)[1], reach(0, 1)[1])
        return 0
    if command == "box":
        image = Image(args[0])
        x0, y0, width, height = (int(v) for v in args[1:5])
        wanted = args[5].lower()
        found = [
            (x, y)
            for y in range(y0, y0 + height)
            for x in range(x0, x0 + width)
            if hex_colour(image.rgb(x, y)) == wanted
        ]
        if not found:
            return 1
        xs, ys = [x for x, _ in found], [y for _, y in found]
        print(min(xs), min(ys), max(xs), max(ys))
        return 0
    sys.exit(f"unknown command {command}; see the description at the top of {argv[0]}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
