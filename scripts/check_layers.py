#!/usr/bin/env python3
"""Checks that includes run one way through the layers of the source tree.

Each top folder of SRC_DIR has a rank; a file may include its own folder and folders of a lower
rank, nothing else. A module may reach another module only through that module's entry header,
modules/NAME/NAME.h, and so may everything above the modules. Only the window backend includes
SDL. Prints each fault and exits 1 when there is one.
"""
import pathlib
import re
import sys

RANKS = {
    "platform": 0,
    "store": 1,
    "ui": 1,
    "shell": 2,
    "editing": 3,
    "components": 4,
    "modules": 5,
    "app": 6,
    "exchange": 6,
    "util": 6,
    "sync": 7,
    "query": 7,
    "notify": 8,
    "tools": 8,
}
WINDOW_BACKEND = re.compile(r"^platform/backends/sdl_")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def faults_of(relative, text):
    parts = relative.split("/")
    folder = parts[0]
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quote, target = match.groups()
        where = f"{relative}:{number}"
        if quote == "<":
            if target.startswith("SDL") and not WINDOW_BACKEND.match(relative):
                yield f"{where} includes <{target}> outside the window backend"
            continue
        target_parts = target.split("/")
        target_folder = target_parts[0]
        if target_folder not in RANKS or target_folder == folder and folder != "modules":
            continue
        if folder not in RANKS:
            yield f"{where}: {folder}/ has no place among the layers"
            continue
        if target_folder == "modules":
            module = target_parts[1] if len(target_parts) > 2 else ""
            own_module = folder == "modules" and len(parts) > 2 and parts[1] == module
            if not own_module and target != f"modules/{module}/{module}.h":
                yield f"{where} includes {target}, not the entry header of {module}"
            if folder == "modules":
                continue
        if RANKS[target_folder] >= RANKS[folder]:
            yield f"{where} includes {target}, a layer not below {folder}/"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_layers.py SRC_DIR")
    root = pathlib.Path(sys.argv[1])
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix in (".h", ".cpp"):
            relative = path.relative_to(root).as_posix()
            faults.extend(faults_of(relative, path.read_text(encoding="utf-8")))
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"layers: includes run one way in {root}")


main()
