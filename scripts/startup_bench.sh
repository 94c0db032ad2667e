#!/usr/bin/env bash
# Start-up beside its yardsticks, as whole-process CPU medians of interleaved runs:
#   a headless start that leaves at once (`key Esc`) beside /bin/true;
#   the same start with 10,000 appointment pages and 10,000 planner pages beside empty files, as
#   a usual start finds them (unchanged since a start remembered their keys), and as the first
#   start after a change finds them (the keys read from the files);
#   a start in a window under a private X server, to the first frame and out, beside a bare
#   SDL2 window that shows one frame (bench/bare_window.c), both windows 640 x 480.
# Usage: scripts/startup_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build}
runs=${2:-40}
velmaro=$build/velmaro
bare=$build/bench/velmaro_bare_window
runner=$(dirname "$0")/../bench/cpu_runs.py
for f in "$velmaro" "$bare"; do
  [[ -x $f ]] || { echo "startup bench: $f is missing; build first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

printf 'key Esc\n' >"$work/esc.script"
# A day none of the pages is for, so that the start-up check of the appointments finds nothing.
start="--script $work/esc.script --date 2050-03-05 --time 10:00"
mkdir "$work/empty" "$work/full"
for data in empty full; do "$velmaro" --headless $start --data-dir "$work/$data" >/dev/null; done
python3 - "$work/full" 10000 <<'PY'
import datetime, sys
directory, count = sys.argv[1], int(sys.argv[2])
def short(text, size):
    data = text.encode()[:size]
    return bytes([len(data)]) + data + bytes(size - len(data))
first = datetime.date(1980, 1, 1)
keys = [first + datetime.timedelta(days=n) for n in range(count)]
keys = [f"{d.month}/{d.day}/{d.year % 100:02d}" for d in keys]
with open(f"{directory}/HAPPOINT.dat", "wb") as out:
    for n, key in enumerate(keys):
        out.write(short(key, 80) + (b"appointment %d" % n).ljust(1501, b"\0"))
with open(f"{directory}/HDAILY.dat", "wb") as out:
    for n, key in enumerate(keys):
        out.write(short(key, 80) + short(f"plan {n}", 80) + short("", 80) * 16)
PY
# The same book where the keys cannot be remembered (a folder stands in the database's place), so
# that every start reads them from the files.
mkdir "$work/unremembered"
cp "$work/full/"* "$work/unremembered/"
mkdir "$work/unremembered/velmaro-keys.sqlite"
# Keys are remembered only for files that have stood unchanged for a few seconds.
sleep 4
"$velmaro" --headless $start --data-dir "$work/full" >/dev/null
[[ -f $work/full/velmaro-keys.sqlite ]] || { echo "startup bench: no keys remembered" >&2; exit 1; }

echo "== headless start, and with 10,000 + 10,000 records"
python3 "$runner" "$runs" \
  --ratio "velmaro headless, key Esc" "/bin/true" 3 \
  --ratio "the same, 10,000 + 10,000 records" "velmaro headless, key Esc" 1.5 -- \
  "/bin/true" /bin/true \
  "velmaro headless, key Esc" "$velmaro --headless $start --data-dir $work/empty" \
  "the same, 10,000 + 10,000 records" "$velmaro --headless $start --data-dir $work/full" \
  "the same, keys read from the files" \
  "$velmaro --headless $start --data-dir $work/unremembered"

if ! command -v Xvfb >/dev/null; then
  echo "window: skipped, Xvfb missing"
  exit 0
fi
source "$(dirname "$0")/private_display.sh"
start_private_display "$work"
echo "== in a window: start, first frame, out"
python3 "$runner" "$runs" \
  --ratio "velmaro in a window, key Esc" "bare SDL2 window, one frame" 1.2 -- \
  "bare SDL2 window, one frame" "$bare" \
  "velmaro in a window, key Esc" "$velmaro --scale 1 $start --data-dir $work/empty"
