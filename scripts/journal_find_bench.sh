#!/usr/bin/env bash
# Find in a journal of 10,000 pages of letter-dense text, whole program runs beside
# `grep -c -i -F` on the same file, as whole-process CPU medians of interleaved runs:
#   a word the book does not hold whose first letter is rare (z), and one whose first letters
#   are among the commonest of the book (me...), each through the whole book to the last-record
#   prompt;
#   a word whose only hit is on the last page, answered N there.
# Usage: scripts/journal_find_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build}
runs=${2:-30}
velmaro=$build/velmaro
runner=$(dirname "$0")/../bench/cpu_runs.py
pages=10000
rare=zebrafish
common=meetings
last=quetzal

[[ -x $velmaro ]] || { echo "journal bench: $velmaro is missing; build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data" "$work/last"

# Pages of 1582 bytes: a short-string title of up to 80 characters, then 1501 body bytes, all
# filled with words; the same book on every run. The second book has one word more, on its last
# page.
python3 - "$work" "$pages" "$last" <<'PY'
import random, sys
work, pages, last = sys.argv[1], int(sys.argv[2]), sys.argv[3].encode()
words = ("meeting call budget review draft client order invoice travel plan notes report "
         "project deadline Monday Tuesday March office lunch phone letter contract sales "
         "quarter figures team schedule agenda minutes visit supplier delivery payment").split()
rng = random.Random(1993)
book = []
for n in range(pages):
    title = f"page {n + 1}".encode()
    body = bytearray()
    while len(body) < 1501:
        body += (rng.choice(words) + " ").encode()
    book.append(bytes([len(title)]) + title.ljust(80, b"\0") + bytes(body[:1501]))
with open(f"{work}/data/HJOURNAL.DAT", "wb") as f:
    f.write(b"".join(book))
book[-1] = book[-1][:81 + 700] + last + book[-1][81 + 700 + len(last):]
with open(f"{work}/last/HJOURNAL.DAT", "wb") as f:
    f.write(b"".join(book))
PY
book=$work/data/HJOURNAL.DAT
for word in "$rare" "$common" "$last"; do
  if [[ $(grep -c -i -F "$word" "$book" || true) != 0 ]]; then
    echo "journal bench: the book holds '$word'" >&2
    exit 1
  fi
done
[[ $(grep -c -i -F "$last" "$work/last/HJOURNAL.DAT") == 1 ]] || { echo "no hit on the last page" >&2; exit 1; }

# Open the journal and leave; find a word and leave from the last-record prompt; find the word on
# the last page and stop there.
printf 'key j\nkey Esc\n' >"$work/open.script"
for word in "$rare" "$common"; do
  printf 'key j\nkey f\ntype %s\nkey Enter\nkey Esc\n' "$word" >"$work/$word.script"
done
printf 'key j\nkey f\ntype %s\nkey Enter\nkey n\nkey Esc\n' "$last" >"$work/$last.script"
run() { echo "$velmaro --headless --script $work/$1.script --data-dir $work/$2"; }
for data in data last; do $(run open "$data") >/dev/null; done  # the other data files, made once

printf '%s pages, %s bytes\n' "$pages" "$(stat -c %s "$book")"
python3 "$runner" "$runs" \
  --ratio "velmaro: Find '$rare'" "grep -c -i -F '$rare'" 1 \
  --ratio "velmaro: Find '$common'" "grep -c -i -F '$common'" 1 \
  --ratio "velmaro: Find '$last', hit on the last page" "grep -c -i -F '$last'" 1 -- \
  "velmaro: open the journal, leave" "$(run open data)" \
  "velmaro: Find '$rare'" "$(run "$rare" data)" \
  "grep -c -i -F '$rare'" "grep -c -i -F $rare $book" \
  "velmaro: Find '$common'" "$(run "$common" data)" \
  "grep -c -i -F '$common'" "grep -c -i -F $common $book" \
  "velmaro: Find '$last', hit on the last page" "$(run "$last" last)" \
  "grep -c -i -F '$last'" "grep -c -i -F $last $work/last/HJOURNAL.DAT"
