#!/usr/bin/env bash
# Speed and footprint of a build: drawing, start-up, import, velmaro-sync over 10,000 cards and
# 10,000 appointment pages, velmaro-query beside calcurse and grep, memory, and CPU while idle.
# Usage: scripts/bench.sh [BUILD_DIR]
set -uo pipefail

build=${1:-build}
velmaro=$build/velmaro
import=$build/velmaro-import
sync=$build/velmaro-sync
query=$build/velmaro-query
bench=$build/bench/velmaro_bench
runs=20
import_runs=5
import_items=10000
idle_seconds=10

for f in "$velmaro" "$import" "$sync" "$query" "$bench"; do
  [[ -x $f ]] || { echo "bench: $f is missing; build first (make bench)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  for pid in $program_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

rows=()
row() { rows+=("$1"$'\t'"$2"); }

# "MEAN ms mean, MIN ms min" of RUNS runs of a command, each after the command PREPARE;
# "failed" when a run fails.
time_runs() {
  local runs=$1 prepare=$2 total=0 best="" t0 t1 us i
  shift 2
  for ((i = 0; i < runs; i++)); do
    $prepare
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo failed; return; }
    t1=$(date +%s%N)
    us=$(((t1 - t0) / 1000))
    total=$((total + us))
    [[ -z $best || $us -lt $best ]] && best=$us
  done
  awk -v t="$total" -v n="$runs" -v b="$best" 'BEGIN { printf "%.1f ms mean, %.1f ms min", t / n / 1000, b / 1000 }'
}

# Drawing.
while IFS=$'\t' read -r name value unit; do
  row "$name" "$value $unit"
done < <("$bench")

# Start-up to the first wait for input, headless: an empty script ends the program there.
mkdir -p "$work/data"
: >"$work/empty.script"
headless=("$velmaro" --headless --script "$work/empty.script" --data-dir "$work/data")
"${headless[@]}" >/dev/null 2>&1  # creates the data files, so every timed run starts alike
if command -v hyperfine >/dev/null; then
  mean=$(hyperfine --runs "$runs" --style none --export-json "$work/hf.json" "${headless[*]}" >/dev/null 2>&1 &&
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print(f"{r[\"mean\"]*1000:.1f} ms mean, {r[\"min\"]*1000:.1f} ms min")' "$work/hf.json")
  row "start to first wait, headless ($runs runs)" "${mean:-failed}"
else
  row "start to first wait, headless ($runs runs)" "$(time_runs "$runs" : "${headless[@]}")"
fi

# velmaro-sync: a first sync of 10,000 cards and 10,000 pages into empty vdirs, then syncs with
# nothing changed on either side.
mkdir -p "$work/sync-data"
python3 "$(dirname "$0")/../bench/make_sync_data.py" "$work/sync-data" 10000
sync_run=("$sync" --data-dir "$work/sync-data" --calendar "$work/vdir/calendar"
  --contacts "$work/vdir/contacts")
never_synced() { rm -rf "$work/vdir" "$work/sync-data"/velmaro-state.sqlite*; }
row "first sync, 10,000 cards + 10,000 pages (3 runs)" \
  "$(time_runs 3 never_synced "${sync_run[@]}")"
row "sync with nothing changed, same data (5 runs)" "$(time_runs 5 : "${sync_run[@]}")"

# velmaro-query over 10,000 appointment pages, 10,000 planner days and a 10,000-page journal,
# beside calcurse's agenda over the same 10,000 appointments and grep over the journal.
mkdir -p "$work/query-data" "$work/calcurse"
today=$(date +%F)
python3 "$(dirname "$0")/../bench/make_query_data.py" "$work/query-data" "$work/calcurse" 10000 \
  "$today"
row "query agenda --days 7, 10,000 days ($runs runs)" \
  "$(time_runs "$runs" : "$query" --data-dir "$work/query-data" agenda --days 7)"
# A word the data does not hold, so every line is looked at; exit 1 is "nothing found".
query_search() { "$query" --data-dir "$work/query-data" search zebrafish; [[ $? -eq 1 ]]; }
row "query search, 30,000 pages ($runs runs)" "$(time_runs "$runs" : query_search)"
if command -v calcurse >/dev/null; then
  row "calcurse -d 7, 10,000 appointments ($runs runs)" \
    "$(time_runs "$runs" : calcurse -D "$work/calcurse" -C "$work/calcurse" -d 7)"
else
  row "calcurse -d 7" "skipped: calcurse missing"
fi
journal_grep() { grep -ciF zebrafish "$work/query-data/HJOURNAL.DAT"; [[ $? -eq 1 ]]; }
row "grep -ciF, 10,000-page journal ($runs runs)" "$(time_runs "$runs" : journal_grep)"
# The same runs as whole-process CPU medians, interleaved, against the goal of beating both.
query_cpu=(--ratio "query search" "grep -ciF, journal" 1)
query_runs=("query search" "$query --data-dir $work/query-data search zebrafish"
  "grep -ciF, journal" "grep -ciF zebrafish $work/query-data/HJOURNAL.DAT")
if command -v calcurse >/dev/null; then
  query_cpu+=(--ratio "query agenda --days 7" "calcurse -d 7" 1)
  query_runs+=("query agenda --days 7" "$query --data-dir $work/query-data agenda --days 7"
    "calcurse -d 7" "calcurse -D $work/calcurse -C $work/calcurse -d 7")
fi
python3 "$(dirname "$0")/../bench/cpu_runs.py" 40 "${query_cpu[@]}" -- "${query_runs[@]}" \
  >"$work/query-cpu" 2>&1

# velmaro-notify waiting on the same data, on a private session bus with the tests' recording
# notification server: CPU time and memory while it waits.
recorder=$build/tests/notification_recorder
if command -v dbus-run-session >/dev/null && [[ -x $recorder ]]; then
  waiting=$(dbus-run-session -- sh -c '
    "$1" "$2/notifications.log" &
    gdbus wait --session --timeout 10 org.freedesktop.Notifications
    "$3" --data-dir "$2/query-data" 2>/dev/null &
    sleep 1
    before=$(awk "{ print \$14 + \$15 }" /proc/$!/stat)
    sleep "$4"
    after=$(awk "{ print \$14 + \$15 }" /proc/$!/stat)
    rss=$(awk "/VmRSS/ { printf \"%.1f MB\", \$2 / 1024 }" /proc/$!/status)
    kill $! %1
    echo "$(((after - before) * 1000 / $(getconf CLK_TCK))) ms, $rss resident"
  ' sh "$recorder" "$work" "$build/velmaro-notify" "$idle_seconds" 2>/dev/null)
  row "velmaro-notify waiting ${idle_seconds} s" "${waiting:-failed}"
else
  row "velmaro-notify waiting" "skipped: dbus-run-session or the test recorder missing"
fi

max_rss_mb() { awk -F: '/Maximum resident set size/ { printf "%.1f MB", $2 / 1024 }' "$1"; }

# Import into an empty data directory: events of other calendar programs, contacts of other
# address books, one a day and one a card.
python3 "$(dirname "$0")/../bench/import_files.py" "$import_items" "$work"
fresh_import_dir() { rm -rf "$work/import" && mkdir "$work/import"; }
for format in ics vcf; do
  input=$work/events.ics what=events
  [[ $format == vcf ]] && input=$work/cards.vcf what=cards
  command=("$import" "$format" "$input" --data-dir "$work/import")
  row "import $import_items $what ($format, $import_runs runs)" \
    "$(time_runs "$import_runs" fresh_import_dir "${command[@]}")"
  if [[ -x /usr/bin/time ]]; then
    fresh_import_dir
    /usr/bin/time -v -o "$work/time-import" "${command[@]}" >/dev/null 2>&1
    row "peak memory, import $import_items $what" "$(max_rss_mb "$work/time-import")"
  fi
done

if [[ -x /usr/bin/time ]]; then
  /usr/bin/time -v -o "$work/time-headless" "${headless[@]}" >/dev/null 2>&1
  row "peak memory, headless" "$(max_rss_mb "$work/time-headless")"
else
  row "peak memory, headless" "skipped: /usr/bin/time missing"
fi

# In a window under a private X server: time until the window shows, CPU while it
# waits untouched, peak memory over the whole run.
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || [[ ! -x /usr/bin/time ]]; then
  row "window" "skipped: Xvfb, xdotool or /usr/bin/time missing"
else
  source "$(dirname "$0")/private_display.sh"
  start_private_display "$work"
  mkdir -p "$work/window-data"

  t0=$(date +%s%N)
  /usr/bin/time -v -o "$work/time-window" "$velmaro" --data-dir "$work/window-data" >/dev/null 2>&1 &
  program_pid=$!
  # Polled rather than `search --sync`, which looks only twice a second.
  window=""
  for ((i = 0; i < 2000; i++)); do
    window=$(xdotool search --onlyvisible --name '^Velmaro$' 2>/dev/null | head -n1)
    [[ -n $window ]] && break
    sleep 0.01
  done
  t1=$(date +%s%N)
  velmaro_pid=$(pgrep -P "$program_pid" | head -n1)
  if [[ -z $window || -z $velmaro_pid ]]; then
    row "window" "failed: no window appeared"
  else
    row "start to window shown" "$(((t1 - t0) / 1000000)) ms"
    sleep 1
    ticks() { awk '{ print $14 + $15 }' "/proc/$velmaro_pid/stat"; }
    before=$(ticks)
    sleep "$idle_seconds"
    after=$(ticks)
    hz=$(getconf CLK_TCK)
    row "CPU while idle ${idle_seconds} s in a window" "$(((after - before) * 1000 / hz)) ms"
    xdotool windowfocus --sync "$window" key Escape
    timeout 10 tail --pid="$program_pid" -f /dev/null
    wait "$program_pid"
    program_pid=""
    row "peak memory, window" "$(max_rss_mb "$work/time-window")"
  fi
fi

printf '\n%-44s %s\n' "measure" "value"
printf '%-44s %s\n' "-------" "-----"
for r in "${rows[@]}"; do
  printf '%-44s %s\n' "${r%%$'\t'*}" "${r#*$'\t'}"
done
printf '\n== velmaro-query beside grep and calcurse, 10,000 pages and days each\n'
cat "$work/query-cpu"
