#!/usr/bin/env python3
"""Turns the readable help source into HELP.DAT.

Source: a line "@@ N title" starts page N (pages 1, 2, ... in order); the lines
after it, up to the next "@@", are the page's text. Lines starting with "#"
before the first page are comments.

HELP.DAT: for each page "$", the two-digit page number and CR, then every text
line with CR LF after it; one more "$" closes the last page. The program counts
"$" marks to find a page, so the text itself may not hold one.
"""
import sys

MAX_BYTES = 7001
MAX_LINE = 66
MAX_LINES = 26


def fail(message):
    sys.exit(f"gen_help: {message}")


def read_pages(path):
    pages = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if line.startswith("@@"):
                fields = line[2:].split()
                if not fields or not fields[0].isdigit():
                    fail(f"{path}:{number}: a page line needs its number")
                if int(fields[0]) != len(pages) + 1:
                    fail(f"{path}:{number}: page {fields[0]} out of order")
                pages.append([])
            elif pages:
                pages[-1].append((number, line.rstrip()))
            elif line and not line.startswith("#"):
                fail(f"{path}:{number}: text before the first page")
    return pages


def encode(pages, path):
    out = bytearray()
    for index, lines in enumerate(pages, 1):
        while lines and not lines[-1][1]:
            lines.pop()
        if len(lines) > MAX_LINES:
            fail(f"page {index} has {len(lines)} lines, at most {MAX_LINES} fit")
        out += b"$%02d\r\n" % index
        for number, text in lines:
            if "$" in text:
                fail(f"{path}:{number}: '$' would start a new page")
            if len(text) > MAX_LINE:
                fail(f"{path}:{number}: {len(text)} characters, at most {MAX_LINE} fit")
            try:
                out += text.encode("cp437") + b"\r\n"
            except UnicodeEncodeError:
                fail(f"{path}:{number}: a character code page 437 does not have")
    out += b"$"
    if len(out) > MAX_BYTES:
        fail(f"{len(out)} bytes, at most {MAX_BYTES} are read")
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        fail("usage: gen_help.py help.txt HELP.DAT")
    pages = read_pages(sys.argv[1])
    data = encode(pages, sys.argv[1])
    with open(sys.argv[2], "wb") as target:
        target.write(data)


main()
