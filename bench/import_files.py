#!/usr/bin/env python3
"""Writes COUNT events (one a day from 1990 on) as DIR/events.ics and COUNT contacts as
DIR/cards.vcf, the way calendar and address book programs write them, for timing the import.

Usage: import_files.py COUNT DIR
"""
import datetime
import pathlib
import sys


def fold(line):
    parts = [line[i:i + 74] for i in range(0, len(line), 74)]
    return "\r\n ".join(parts)


def events(count):
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Bench//Import//EN"]
    first = datetime.date(1990, 1, 1)
    for i in range(count):
        day = first + datetime.timedelta(days=i)
        start = (f"DTSTART;VALUE=DATE:{day:%Y%m%d}" if i % 3 == 0
                 else f"DTSTART:{day:%Y%m%d}T{9 + i % 8:02d}3000")
        lines += ["BEGIN:VEVENT", f"UID:event-{i}@bench.example", "DTSTAMP:20240101T000000Z",
                  start, f"SUMMARY:Meeting {i} with the team",
                  fold(f"DESCRIPTION:Room {i % 50}\\, floor {i % 7}. Agenda: the numbers\\, "
                       f"the plan for next week and what is left open from meeting {i - 1}."),
                  "END:VEVENT"]
    lines.append("END:VCALENDAR")
    return "\r\n".join(lines) + "\r\n"


def cards(count):
    lines = []
    for i in range(count):
        lines += ["BEGIN:VCARD", "VERSION:3.0", f"N:Person{i};Anna;;;", f"FN:Anna Person{i}",
                  f"ORG:Company {i % 500};Sales", f"TEL;TYPE=WORK,VOICE:+1 555 {i:07d}",
                  f"TEL;TYPE=WORK,FAX:+1 556 {i:07d}",
                  f"ADR;TYPE=WORK:;;{i} Main St;Springfield;IL;{60000 + i % 1000};USA",
                  f"NOTE:Card {i}\\nmet at the fair", "END:VCARD"]
    return "\r\n".join(lines) + "\r\n"


def main():
    count, directory = int(sys.argv[1]), pathlib.Path(sys.argv[2])
    (directory / "events.ics").write_bytes(events(count).encode())
    (directory / "cards.vcf").write_bytes(cards(count).encode())


if __name__ == "__main__":
    main()
