#!/usr/bin/env python3
"""Turns an icon pixel map into the application icon: square RGBA PNGs, or, for an output
ending in .cpp, a C++ table of one size's RGBA bytes, which the window shows as its icon.

The map (format as for gen_icons.py) is drawn in the program's colours. Its
pixels are taller than wide, as on the 640 x 350 screen shown at 4:3, so the
picture is scaled to keep that shape, centred on a transparent square and
resampled by area so that every size stays faithful to the picture.
"""
import os
import struct
import sys
import zlib

WIDTH = 86
HEIGHT = 65
PIXEL_ASPECT = 480 / 350  # height of one screen pixel over its width
PALETTE = [
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
]


def fail(message):
    sys.exit(f"gen_app_icon: {message}")


def read_map(path):
    rows = []
    with open(path, encoding="ascii") as source:
        for line in source:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if len(line) != WIDTH:
                fail(f"{path}: a row of {len(line)} pixels, expected {WIDTH}")
            rows.append([PALETTE[int(digit, 16)] for digit in line])
    if len(rows) != HEIGHT:
        fail(f"{path}: {len(rows)} rows, expected {HEIGHT}")
    return rows


def weights(out_size, in_size, scale, offset):
    """For each output pixel, the source pixels it covers and by how much."""
    table = []
    for out in range(out_size):
        start = (out - offset) / scale
        end = (out + 1 - offset) / scale
        row = []
        for src in range(max(0, int(start)), min(in_size, int(end) + 1)):
            cover = min(end, src + 1) - max(start, src)
            if cover > 0:
                row.append((src, cover * scale))
        table.append(row)
    return table


def render(rows, size):
    scale_x = size / max(WIDTH, HEIGHT * PIXEL_ASPECT)
    scale_y = scale_x * PIXEL_ASPECT
    columns = weights(size, WIDTH, scale_x, (size - WIDTH * scale_x) / 2)
    lines = weights(size, HEIGHT, scale_y, (size - HEIGHT * scale_y) / 2)
    out = bytearray()
    for line in lines:
        out.append(0)  # PNG filter: none
        for column in columns:
            r = g = b = a = 0.0
            for y, wy in line:
                source = rows[y]
                for x, wx in column:
                    w = wx * wy
                    color = source[x]
                    r += (color >> 16) * w
                    g += (color >> 8 & 0xFF) * w
                    b += (color & 0xFF) * w
                    a += w
            if a > 0:
                out += bytes((round(r / a), round(g / a), round(b / a), round(min(a, 1.0) * 255)))
            else:
                out += bytes(4)
    return bytes(out)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def cpp(size, pixels):
    stride = 1 + size * 4
    rgba = b"".join(pixels[row * stride + 1:(row + 1) * stride] for row in range(size))
    lines = [", ".join(str(byte) for byte in rgba[at:at + 24]) for at in range(0, len(rgba), 24)]
    return ("// Made by tools/gen_app_icon.py from the application icon's picture.\n"
            "#include \"platform/backends/sdl_window_icon.h\"\n\n"
            "namespace platform {\n\n"
            f"const int kWindowIconSize = {size};\n"
            "const uint8_t kWindowIconPixels[] = {\n    " + ",\n    ".join(lines) + "};\n\n"
            "}  // namespace platform\n").encode()


def main():
    if len(sys.argv) < 4:
        fail("usage: gen_app_icon.py MAP.txt OUTPUT_PATTERN SIZE...  (pattern with {size})")
    rows = read_map(sys.argv[1])
    for size in (int(text) for text in sys.argv[3:]):
        path = sys.argv[2].format(size=size)
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        write = cpp if path.endswith(".cpp") else png
        with open(path, "wb") as target:
            target.write(write(size, render(rows, size)))


main()
