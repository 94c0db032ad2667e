#!/usr/bin/env python3
"""Turns Debian's console and Hershey fonts into C++ tables.

Bitmap glyphs come from the PSF1 files of console-setup; each code page 437
byte is looked up through the font's own Unicode table, so no glyph is typed
here. The stroked font is the Hershey "futural" set, kept as pen moves.
"""
import gzip
import sys

# Code page 437 shows pictures where ASCII has control codes; Python's cp437
# codec maps those bytes to the controls, so they are named here.
CP437_LOW = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]
CP437_DEL = 0x2302


def cp437_to_unicode(byte):
    if byte < 32:
        return CP437_LOW[byte]
    if byte == 127:
        return CP437_DEL
    return ord(bytes([byte]).decode("cp437"))


# Where a console font lacks a glyph, the first of these that it has stands in.
SUBSTITUTES = {
    0x00: [0x0020],
    0x10: [0x25B6, 0x25B8, 0x003E],
    0x11: [0x25C0, 0x25C2, 0x003C],
    0x9E: [0x0050],
    0xA9: [0x00AC],
    0xEC: [0x006F],
    0xEF: [0x006E],
    0xF0: [0x003D],
    0xFC: [0x006E],
}


def read_psf1(path):
    data = gzip.open(path).read()
    if data[0:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * height: 4 + (i + 1) * height] for i in range(count)]
    table = {}
    if mode & 2:
        pos = 4 + count * height
        index = 0
        while index < count and pos + 1 < len(data):
            code = data[pos] | (data[pos + 1] << 8)
            pos += 2
            if code == 0xFFFF:
                index += 1
            elif code == 0xFFFE:
                # Combining sequences follow; skip to the glyph's end.
                while pos + 1 < len(data) and (data[pos] | (data[pos + 1] << 8)) != 0xFFFF:
                    pos += 2
            else:
                table.setdefault(code, index)
    return glyphs, table, height


def bitmap_table(name, path, out):
    glyphs, table, height = read_psf1(path)
    rows = []
    for byte in range(256):
        code = cp437_to_unicode(byte)
        if code not in table:
            code = next((c for c in SUBSTITUTES.get(byte, []) if c in table), 0x003F)
        rows.append(glyphs[table[code]])
    out.append(f"const uint8_t {name}[256][{height}] = {{")
    for glyph in rows:
        out.append("  {" + ", ".join(f"0x{b:02x}" for b in glyph) + "},")
    out.append("};")


def hershey_table(path, out):
    lines = [l.rstrip("\n") for l in open(path, encoding="ascii")]
    # Long glyphs continue on the next line: join by the declared length.
    records = []
    buf = ""
    for line in lines:
        buf += line
        count = int(buf[5:8])
        if len(buf) - 8 >= count * 2:
            records.append(buf)
            buf = ""
    out.append("const StrokeGlyph kStrokeGlyphs[96] = {")
    for rec in records[:96]:
        count = int(rec[5:8])
        body = rec[8:8 + count * 2]
        left = ord(body[0]) - ord("R")
        right = ord(body[1]) - ord("R")
        points = []
        for i in range(1, count):
            a, b = body[2 * i], body[2 * i + 1]
            if a == " " and b == "R":
                points.append("{-128, -128}")
            else:
                points.append(f"{{{ord(a) - ord('R')}, {ord(b) - ord('R')}}}")
        out.append(f"  {{{left}, {right}, {len(points)}, {{" + ", ".join(points) + "}},")
    out.append("};")


def unicode_table(out):
    codes = [cp437_to_unicode(b) for b in range(256)]
    out.append("const char32_t kCp437Unicode[256] = {")
    for row in range(0, 256, 8):
        out.append("  " + ", ".join(f"0x{c:04x}" for c in codes[row:row + 8]) + ",")
    out.append("};")


def main():
    font8, font14, hershey, target = sys.argv[1:5]
    out = ['#include "platform/text/cp437.h"', '#include "platform/display/font_data.h"', "",
           "namespace platform {", ""]
    unicode_table(out)
    bitmap_table("kFont8x8", font8, out)
    bitmap_table("kFont8x14", font14, out)
    hershey_table(hershey, out)
    out += ["", "}  // namespace platform", ""]
    with open(target, "w") as f:
        f.write("\n".join(out))


main()
