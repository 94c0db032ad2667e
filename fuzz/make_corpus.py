#!/usr/bin/env python3
"""Writes the fuzzers' seed inputs into fuzz/corpus/<target>/.

The targets split their input with libFuzzer's FuzzedDataProvider: bytes taken as data come from
the front, numbers and choices from the back. Seed builds the same layout, so each seed starts
the fuzzer inside the screens it is meant to reach.

Usage: make_corpus.py RESOURCE_DIR (a build's resources, for HELP.DAT and an icon).
"""
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
PAGE, DAY_PLAN, CARD = 1582, 1458, 1196

NAMED_KEYS = ["Enter", "Esc", "Backspace", "Tab", "Space", "Up", "Down", "Left", "Right",
              "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1", "F2", "F3", "F4", "F5", "F6",
              "F7", "F8", "F9", "F10", "KP5", "Alt+X", "Ctrl+Y"]


class Seed:
    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # in the order the target takes them

    def number(self, low, high, value):
        span, offset, taken = high - low, 0, []
        value -= low
        while offset < 64 and span >> offset:
            taken.append(0)
            offset += 8
        for i in range(len(taken)):
            taken[len(taken) - 1 - i] = (value >> (8 * i)) & 0xFF
        self.back += bytes(taken)

    def data(self, raw, limit):
        self.number(0, limit, len(raw))
        self.front += raw

    def named(self, *names):
        for name in names:
            self.number(0, 7, 1)
            self.number(0, len(NAMED_KEYS) - 1, NAMED_KEYS.index(name))

    def typed(self, text):
        for ch in text.encode("cp437"):
            self.number(0, 7, 5)
            self.number(0, 255, ch)

    def click(self, x, y, buttons=1):
        self.number(0, 7, 4)
        self.number(0, 639, x)
        self.number(0, 349, y)
        self.number(1, 3, buttons)

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def short(text, maximum):
    raw = text.encode("cp437")[:maximum]
    return bytes([len(raw)]) + raw + bytes(maximum - len(raw))


def page(title, body=""):
    raw = body.encode("cp437")
    return short(title, 80) + bytes([0]) + raw + bytes(1500 - len(raw))


def day_plan(key, lines=()):
    lines = list(lines) + [""] * (17 - len(lines))
    return short(key, 80) + b"".join(short(line, 80) for line in lines)


def card(fields):
    fields = list(fields) + [""] * (16 - len(fields))
    return b"".join(short(f, 80 if i < 6 else 70) for i, f in enumerate(fields))


def write(target, name, content):
    directory = HERE / "corpus" / target
    directory.mkdir(parents=True, exist_ok=True)
    (directory / name).write_bytes(content)


def record_seed(files, keys, choice=None):
    """files: (bytes, record size, maximum records) in the order the target takes them; choice,
    a (low, high, value) number the target takes before them."""
    seed = Seed()
    if choice:
        seed.number(*choice)
    for raw, size, records in files:
        seed.data(raw, size * (records + 1) - 1)
    keys(seed)
    return seed.bytes()


def main():
    resources = pathlib.Path(sys.argv[1])
    settings = ("1\n0\n\n \n0\n\n9\n1\n0\n7\n0\n7\n8\n0\n4\n1\n6\n").encode()
    write("settings", "defaults", settings)
    write("settings", "odd", b"99999\n-1\r\nsecret\n" + b"x" * 90 + b"\n+3\n\x1a7\n")
    write("help", "shipped", (resources / "HELP.DAT").read_bytes()[:7001])
    write("help", "two_pages", b"$001First page\r\nline two\r\n$002Second")
    write("icon", "shipped", (resources / "ICON1.IMG").read_bytes())
    write("icon", "wide", struct.pack("<HH", 2000, 1) + bytes(range(256)))
    write("script", "all_kinds", b"# comment\nkey Enter Esc F1 Alt+X Ctrl+C KP5\ntype h\xc3\xa9llo\n"
          b"click 10 20 2\nhold 5 5\nrelease\nwait 500\nscreenshot /dev/null\n")
    write("reminder_date", "one_digit", b"5/23 - DENTIST")
    write("reminder_date", "two_digits", b"12/3 - PAY RENT")

    edit = Seed()
    edit.number(0, 1, 0)
    edit.data(page("TITLE", "Hello\x06world"), PAGE)
    edit.typed("abc")
    edit.named("Enter", "Ins", "End", "Backspace", "Del", "PgDn", "Down", "Home")
    edit.click(100, 100)
    write("edit_page", "typing", edit.bytes())

    line = Seed()
    line.number(1, 79, 20)
    line.number(0, 79, 10)
    line.number(0, 349, 100)
    line.front += b"initial\\;"  # a backslash and another character end the string
    line.typed("xyz")
    line.named("Left", "Backspace", "Home", "Del", "End", "Enter")
    write("line_input", "editing", line.bytes())

    calc = Seed()
    calc.typed("12+3.5*2=")
    calc.typed("1/0=")
    calc.click(300, 200)
    write("calculator", "sums", calc.bytes())

    today = "3/5/93"
    write("notes", "note", record_seed(
        [(page("NOTE", "Remember the milk"), PAGE, 2)],
        lambda s: (s.typed("u"), s.typed("more"), s.named("Esc"), s.typed("dy"))))
    write("calendar", "marked_days", record_seed(
        [(page(today, "Dentist") + page("3/9/93", "Lunch") + bytes(PAGE), PAGE, 4),
         (day_plan(today, ["9:00 meeting"]) + day_plan("XXX"), DAY_PLAN, 4)],
        lambda s: (s.named("Right", "Down", "PgDn", "PgUp", "Enter"), s.typed("u"),
                   s.named("Esc"), s.typed("p"), s.named("Esc"))))
    write("planner", "today", record_seed(
        [(day_plan(today, ["8:00 run", "", "noon"]) + day_plan("XXX"), DAY_PLAN, 4)],
        lambda s: (s.named("Down", "Enter"), s.typed("call"), s.named("Enter", "Up", "Esc"))))
    write("phonebook", "cards", record_seed(
        [(card(["Ann", "555-1234", "Main St"]) + card(["Bob", "Road 1", "", "555 9876"]),
          CARD, 4)],
        lambda s: (s.named("PgDn", "Down", "Down"), s.typed("l"), s.named("PgDn", "Enter"),
                   s.typed("u"), s.named("Enter", "Esc")),
        choice=(0, 255, 1)))
    write("reminders", "entries", record_seed(
        [(page("3/5 - TODAY", "Birthday") + page("12/31 - NYE") + bytes(PAGE), PAGE, 15)],
        lambda s: (s.named("Down", "Enter", "Esc"), s.typed("m2"), s.named("Enter"))))
    write("todo", "items", record_seed(
        [(page("Shop", "Bread") + page("Call") + bytes(PAGE), PAGE, 15)],
        lambda s: (s.named("Down", "Enter", "Esc"), s.typed("d"), s.typed("y"))))
    session = Seed()
    session.front += settings + b"\\;"  # a backslash and another character end the text
    session.data(page("NOTE", "Buy bread"), PAGE * 2 - 1)
    session.data(page("3/5 - TODAY", "Birthday") + bytes(PAGE), PAGE * 17 - 1)
    session.data(page(today, "Dentist"), PAGE * 4 - 1)
    session.data(day_plan(today, ["9:00 meeting"]), DAY_PLAN * 4 - 1)
    session.named("Esc", "Esc", "Esc")
    for module in "pcnjitrd":
        session.typed(module)
        session.named("PgDn", "Down", "Enter", "Esc", "Esc")
    session.named("F1")
    session.typed("2*3=")
    session.named("Esc", "F2", "Esc", "F5", "F6", "F10", "F9")
    write("session", "every_module", session.bytes())

    export = Seed()
    export.number(0, 1, 0)  # a business phone book
    export.number(1, 23, 6)  # the planner's first hour
    export.data(card(["ACME, Inc.", "Bob \"Boss\" Smith", "", "555-1234", "", "1 Main St",
                      "Springfield", "IL", "62701", "first note", "", "third"]) +
                card([]) + card(["Caf\u00e9 \x01"]), CARD * 5 - 1)
    export.data(page(today, "Dentist at 10") + page("12/31/99", "Party") + page(""),
                PAGE * 5 - 1)
    export.data(day_plan(today, ["", "", "9:00 meeting"]) + day_plan("XXX"), DAY_PLAN * 5 - 1)
    export.data(page("5/23 - DENTIST") + page("2/29 - LEAP"), PAGE * 5 - 1)
    export.data(page("Shop", "Bread") + page("Call"), PAGE * 5 - 1)
    export.data(page("Monday", "Rain \x06 and \x01 sun"), PAGE * 5 - 1)
    write("export", "every_format", export.bytes())

    write("journal", "pages", record_seed(
        [(page("Monday", "Rain") + page("Tuesday", "Sun"), PAGE, 4)],
        lambda s: (s.named("PgDn", "PgUp"), s.typed("f"), s.typed("sun"), s.named("Enter")),
        choice=(0, 1, 1)))


if __name__ == "__main__":
    main()
