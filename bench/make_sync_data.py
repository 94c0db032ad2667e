#!/usr/bin/env python3
"""Writes a data directory of COUNT phone cards and COUNT appointment pages as record files,
for timing velmaro-sync. Usage: make_sync_data.py DIRECTORY [COUNT]"""
import datetime
import sys


def short_string(text, size):
    data = text.encode("cp437")[:size]
    return bytes([len(data)]) + data + bytes(size - len(data))


def card(n):
    lines = [f"COMPANY {n}", f"PERSON {n}", "MANAGER", f"555-{n:04d}", "", f"{n} MAIN ST",
             "SPRINGFIELD", "IL", "62701"]
    fields = [short_string(line, 80) for line in lines[:6]]
    fields += [short_string(line, 70) for line in lines[6:]]
    fields += [short_string(f"note {n}" if m == 0 else "", 70) for m in range(7)]
    return b"".join(fields)


def page(day, n):
    key = f"{day.month}/{day.day}/{day.year % 100:02d}"
    body = bytearray(1501)
    text = f"Appointment {n}".encode("cp437")
    body[1:1 + len(text)] = text
    return short_string(key, 80) + bytes(body)


def main():
    directory = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    with open(f"{directory}/HBPHONE.dat", "wb") as out:
        out.write(b"".join(card(n) for n in range(count)))
    first = datetime.date(1980, 1, 1)
    with open(f"{directory}/HAPPOINT.dat", "wb") as out:
        out.write(b"".join(page(first + datetime.timedelta(days=n), n) for n in range(count)))
    with open(f"{directory}/HDAILY.dat", "wb") as out:
        out.write(short_string("XXX", 80) * 18 * 2)
    for name in ("HREMIND.DAT", "HTODO.DAT"):
        with open(f"{directory}/{name}", "wb") as out:
            out.write(bytes(1582 * 16))


main()
