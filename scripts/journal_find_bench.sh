#!/usr/bin/env bash
# Find in a journal of 10,000 full pages, for a word the book does not hold, timed beside
# `grep -c -i -F` on the same file.
# Usage: scripts/journal_find_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build}
runs=${2:-30}
velmaro=$build/velmaro
pages=10000
word=zebrafish

[[ -x $velmaro ]] || { echo "journal bench: $velmaro is missing; build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"

# Pages of 1582 bytes: a short-string title of up to 80 characters, then 1501 body bytes, all
# filled with words; the same book on every run.
python3 - "$work/data/HJOURNAL.DAT" "$pages" <<'PY'
import random, sys
path, pages = sys.argv[1], int(sys.argv[2])
words = ("meeting call budget review draft client order invoice travel plan notes report "
         "project deadline Monday Tuesday March office lunch phone letter contract sales "
         "quarter figures team schedule agenda minutes visit supplier delivery payment").split()
rng = random.Random(1993)
with open(path, "wb") as f:
    for n in range(pages):
        title = f"page {n + 1}".encode()
        body = bytearray()
        while len(body) < 1501:
            body += (rng.choice(words) + " ").encode()
        f.write(bytes([len(title)]) + title.ljust(80, b"\0") + bytes(body[:1501]))
PY
book=$work/data/HJOURNAL.DAT
if [[ $(grep -c -i -F "$word" "$book" || true) != 0 ]]; then
  echo "journal bench: the book holds '$word'" >&2
  exit 1
fi

# Open the journal and leave, or open it, find the word and leave from the last-record prompt.
printf 'key j\nkey Esc\n' >"$work/open.script"
printf 'key j\nkey f\ntype %s\nkey Enter\nkey Esc\n' "$word" >"$work/find.script"
headless() { "$velmaro" --headless --script "$work/$1.script" --data-dir "$work/data" >/dev/null 2>&1; }
headless open  # creates the other data files, so every timed run starts alike

# Wall-clock and CPU (user + system) milliseconds of one run of a command.
measure() {
  local out
  out=$({ TIMEFORMAT='%3R %3U %3S'; time "$@" >/dev/null 2>&1; } 2>&1) || true
  awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"${out##*$'\n'}"
}
# The commands take turns, so that load from elsewhere falls on all of them alike.
for ((i = 0; i < runs; i++)); do
  measure headless open >>"$work/open"
  measure headless find >>"$work/find"
  measure grep -c -i -F "$word" "$book" >>"$work/grep"
  measure env LC_ALL=C grep -c -i -F "$word" "$book" >>"$work/cgrep"
done
# Minimum and median of column k of a result file.
summary() {
  sort -n -k"$2","$2" "$work/$1" |
    awk -v k="$2" '{ a[NR] = $k } END { printf "%.1f %.1f", a[1], a[int((NR + 1) / 2)] }'
}
row() {
  local wall_min wall_median cpu_min cpu_median
  read -r wall_min wall_median <<<"$(summary "$2" 1)"
  read -r cpu_min cpu_median <<<"$(summary "$2" 2)"
  printf '%-38s %8s %8s %8s %8s\n' "$1" "$wall_min" "$wall_median" "$cpu_min" "$cpu_median"
}
# Find alone: the figures of the run with Find less those of the run without it.
difference_row() {
  local find open
  find="$(summary find 1) $(summary find 2)"
  open="$(summary open 1) $(summary open 2)"
  awk -v label="Find alone (difference of the two)" -v f="$find" -v o="$open" 'BEGIN {
    split(f, a, " ")
    split(o, b, " ")
    printf "%-38s %8.1f %8.1f %8.1f %8.1f\n", label, a[1] - b[1], a[2] - b[2], a[3] - b[3], a[4] - b[4]
  }'
}

printf '%s pages, %s bytes, %s runs each, locale %s\n' "$pages" "$(stat -c %s "$book")" "$runs" \
  "${LC_ALL:-${LANG:-C}}"
printf '%-38s %17s %17s\n' "" "wall ms" "CPU ms"
printf '%-38s %8s %8s %8s %8s\n' "measure" "min" "median" "min" "median"
row "velmaro: open the journal, leave" open
row "velmaro: open, Find '$word', leave" find
difference_row
row "grep -c -i -F '$word'" grep
row "the same grep with LC_ALL=C" cgrep
