#!/usr/bin/env python3
"""Writes a data directory for timing velmaro-query: COUNT appointment pages and COUNT planner
days, one a day around TODAY, and a journal of COUNT full pages; and the same appointments as
calcurse's "apts" file. Usage: make_query_data.py DIRECTORY CALCURSE_DIRECTORY COUNT TODAY"""
import datetime
import random
import sys

WORDS = ("meeting call budget review draft client order invoice travel plan notes report "
         "project deadline Monday Tuesday March office lunch phone letter contract sales "
         "quarter figures team schedule agenda minutes visit supplier delivery payment").split()


def short_string(text, size):
    data = text.encode("cp437")[:size]
    return bytes([len(data)]) + data + bytes(size - len(data))


def key(day):
    return f"{day.month}/{day.day}/{day.year % 100:02d}"


def page(title, lines, line_length):
    body = bytearray(1501)
    for row, line in enumerate(lines):
        text = line.encode("cp437")
        body[1 + row * line_length:1 + row * line_length + len(text)] = text
    return short_string(title, 80) + bytes(body)


def main():
    directory, calcurse, count, today = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    first = datetime.date.fromisoformat(today) - datetime.timedelta(days=count // 2)
    days = [first + datetime.timedelta(days=n) for n in range(count)]
    with open(f"{directory}/HAPPOINT.dat", "wb") as out:
        for n, day in enumerate(days):
            out.write(page(key(day), [f"Appointment {n} with a client", "bring the figures"], 49))
    with open(f"{directory}/HDAILY.dat", "wb") as out:
        for n, day in enumerate(days):
            rows = [""] * 17
            rows[3], rows[8] = f"Standup {n}", f"Review {n}"
            out.write(short_string(key(day), 80) + b"".join(short_string(r, 80) for r in rows))
    rng = random.Random(1993)
    with open(f"{directory}/HJOURNAL.DAT", "wb") as out:
        for n in range(count):
            body = bytearray()
            while len(body) < 1501:
                body += (rng.choice(WORDS) + " ").encode()
            out.write(short_string(f"page {n + 1}", 80) + bytes(body[:1501]))
    with open(f"{calcurse}/apts", "w") as out:
        for n, day in enumerate(days):
            stamp = day.strftime("%m/%d/%Y")
            out.write(f"{stamp} @ 09:00 -> {stamp} @ 10:00 |Appointment {n} with a client\n")


main()
