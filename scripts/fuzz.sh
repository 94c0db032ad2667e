#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build from the seeds in fuzz/corpus/, for a time or for a
# number of runs each. Fails on the first target that finds a crash, a leak or a hang, naming
# the input that shows it.
#
#   fuzz.sh BUILD_DIR --time SECONDS [TARGET...]  also from what earlier runs of this build found,
#                                                 and keeps what it finds for the next
#   fuzz.sh BUILD_DIR --runs N [TARGET...]        from the seeds alone, so that with FUZZ_SEED
#                                                 set a run repeats exactly
set -euo pipefail

usage="usage: fuzz.sh BUILD_DIR (--time SECONDS | --runs N) [TARGET...]"
build=${1:?$usage}
mode=${2:?$usage}
limit=${3:?$usage}
shift 3
source_dir=$(cd "$(dirname "$0")/.." && pwd)

case $mode in
  --time) limit_options=(-max_total_time="$limit") unit=s ;;
  # Mutations drawn from compared values follow what differs from run to run (addresses).
  --runs) limit_options=(-runs="$limit" -use_cmp=0) unit=" runs" ;;
  *) echo "$usage" >&2; exit 2 ;;
esac

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for binary in "$build"/fuzz/*_fuzzer; do targets+=("$(basename "$binary" _fuzzer)"); done
fi

fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

for target in "${targets[@]}"; do
  found="$build/fuzz-corpus/$target"
  [[ $mode == --runs ]] && found="$fresh/$target"
  artifacts="$build/fuzz-artifacts/$target"
  mkdir -p "$found" "$artifacts"
  log="$build/fuzz-artifacts/$target.log"
  # FUZZ_SEED fixes the random choices (make test does, so CI runs repeat); 0 picks anew.
  start=$(date +%s)
  if "$build/fuzz/${target}_fuzzer" -seed="${FUZZ_SEED:-0}" "${limit_options[@]}" \
      -timeout=10 -rss_limit_mb=2048 \
      -max_len=32768 -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$found" "$source_dir/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: ${runs:-?} runs in $(($(date +%s) - start)) s (limit $limit$unit), nothing found"
  else
    echo "fuzz $target: FAILED, see $log and $artifacts/" >&2
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | head -5 >&2 || true
    exit 1
  fi
done
