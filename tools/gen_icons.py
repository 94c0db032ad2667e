#!/usr/bin/env python3
"""Turns icon pixel maps into put-image files.

A map is a text file of 65 rows of 86 hex digits, one digit per pixel giving
its colour number 0..15; lines starting with "#" and blank lines are skipped.
The image file holds width - 1 and height - 1 as 16-bit little-endian words,
then per row four bit planes (intensity, red, green, blue: colour bits 3, 2,
1, 0), each ceil(width / 8) bytes with the leftmost pixel in the high bit.
"""
import os
import struct
import sys

WIDTH = 86
HEIGHT = 65


def fail(message):
    sys.exit(f"gen_icons: {message}")


def read_map(path):
    rows = []
    with open(path, encoding="ascii") as source:
        for number, line in enumerate(source, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if len(line) != WIDTH:
                fail(f"{path}:{number}: {len(line)} pixels, expected {WIDTH}")
            try:
                rows.append([int(digit, 16) for digit in line])
            except ValueError:
                fail(f"{path}:{number}: not a row of hex digits")
    if len(rows) != HEIGHT:
        fail(f"{path}: {len(rows)} rows, expected {HEIGHT}")
    return rows


def encode(rows):
    plane_bytes = (WIDTH + 7) // 8
    out = bytearray(struct.pack("<HH", WIDTH - 1, HEIGHT - 1))
    for row in rows:
        for bit in (8, 4, 2, 1):
            plane = bytearray(plane_bytes)
            for column, color in enumerate(row):
                if color & bit:
                    plane[column // 8] |= 0x80 >> (column % 8)
            out += plane
    return bytes(out)


def main():
    if len(sys.argv) < 3:
        fail("usage: gen_icons.py OUTPUT_DIR MAP.txt...")
    out_dir = sys.argv[1]
    for path in sys.argv[2:]:
        name = os.path.splitext(os.path.basename(path))[0].upper() + ".IMG"
        with open(os.path.join(out_dir, name), "wb") as target:
            target.write(encode(read_map(path)))


main()
