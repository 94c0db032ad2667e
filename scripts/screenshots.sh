#!/usr/bin/env bash
# Takes the README's pictures from the headless program: a fresh organiser on a fixed date,
# filled with a few example entries by keys, as a user would, then photographed screen by
# screen and scaled to the window's 4:3 shape.
# With --check the pictures are taken afresh and compared with those in OUTPUT_DIR instead.
# Usage: scripts/screenshots.sh [--check] BUILD_DIR OUTPUT_DIR
set -euo pipefail

usage="usage: screenshots.sh [--check] BUILD_DIR OUTPUT_DIR"
check=false
if [[ ${1:-} == --check ]]; then
  check=true
  shift
fi
build=${1:?$usage}
out=${2:?$usage}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/scaled"

cat >"$work/script" <<SCRIPT
screenshot $work/main.png

# Calendar: two appointment pages and a planner page this week.
key c
key a
type Dentist, 9:30
key Enter
type Call the printer about the spring catalogue
key Esc
key Right Right Right
key a
type Team lunch at the harbour, 12:30
key Esc
key Left
key Alt+A
key Down Down Down Enter
type Budget review
key Esc Esc
screenshot $work/calendar.png
key Esc

# Phone book: two business cards.
key p
key a
type Harbour Print Works
key Enter
type Ana Lopez
key Enter
type Sales Manager
key Enter
type 555-0142
key Enter
type 555-0143
key Enter
type 12 Quay Street
key Enter
type Port Ellis
key Enter
type ME
key Enter
type 04101
key Enter
type Quotes within a day; ask for the trade rate.
key Esc
key a
type Northwind Office Supply
key Enter
type Sam Okafor
key Esc
key PgUp
screenshot $work/phonebook.png
key Esc

# Calculator over the main screen.
key F1
type 129.95*3=
screenshot $work/calculator.png
key Esc
SCRIPT

"$build/velmaro" --headless --script "$work/script" --data-dir "$work/data" \
  --date 1993-03-05 --time 10:00 >/dev/null
shots=(main calendar phonebook calculator)
for shot in "${shots[@]}"; do
  python3 "$here/tools/scale_screenshot.py" "$work/$shot.png" "$work/scaled/$shot.png"
done
if ! $check; then
  mkdir -p "$out"
  for shot in "${shots[@]}"; do cp "$work/scaled/$shot.png" "$out/"; done
  echo "screenshots: wrote ${shots[*]} to $out"
  exit 0
fi
stale=()
for shot in "${shots[@]}"; do
  cmp -s "$work/scaled/$shot.png" "$out/$shot.png" || stale+=("$shot")
done
if [[ ${#stale[@]} -gt 0 ]]; then
  echo "screenshots: ${stale[*]} in $out differ from what the program shows now;" \
       "run make screenshots" >&2
  exit 1
fi
echo "screenshots: ${shots[*]} in $out match the program"
