#!/usr/bin/env python3
"""Scales a 640 x 350 palette screenshot to the 4:3 shape the window shows.

The screen's pixels are taller than wide. Columns are doubled and rows are
repeated to fill 960 lines, as the window does at --scale 2; the palette and
the colour numbers stay as they are. Reads any 8-bit palette PNG.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def fail(message):
    sys.exit(f"scale_screenshot: {message}")


def read_chunks(data):
    if not data.startswith(SIGNATURE):
        fail("not a PNG file")
    pos = len(SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height):
    rows, previous, pos = [], bytearray(width), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + width])
        pos += 1 + width
        for i in range(width):
            left = line[i - 1] if i else 0
            up, corner = previous[i], previous[i - 1] if i else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, corner)) & 0xFF
            elif kind != 0:
                fail(f"unknown row filter {kind}")
        rows.append(line)
        previous = line
    return rows


def read_png(path):
    with open(path, "rb") as source:
        data = source.read()
    header, palette, compressed = None, None, b""
    for kind, body in read_chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            compressed += body
    if not header or header[2] != 8 or header[3] != 3 or header[6] != 0 or palette is None:
        fail(f"{path}: not an 8-bit, non-interlaced palette PNG")
    width, height = header[0], header[1]
    return width, height, palette, unfilter(zlib.decompress(compressed), width, height)


def write_png(path, width, height, palette, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as target:
        target.write(SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
                     + chunk(b"PLTE", palette) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        fail("usage: scale_screenshot.py IN.png OUT.png")
    width, height, palette, rows = read_png(sys.argv[1])
    out_width, out_height = width * 2, width * 2 * 3 // 4
    wide = [bytes(b for pixel in row for b in (pixel, pixel)) for row in rows]
    write_png(sys.argv[2], out_width, out_height, palette,
              [wide[y * height // out_height] for y in range(out_height)])


main()
