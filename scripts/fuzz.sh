#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, from the seeds in fuzz/corpus/ and
# what earlier runs of this build found. Fails on the first target that finds a crash, a leak or
# a hang, naming the input that shows it.
set -euo pipefail

build=${1:?usage: fuzz.sh BUILD_DIR SECONDS [TARGET...]}
seconds=${2:?usage: fuzz.sh BUILD_DIR SECONDS [TARGET...]}
shift 2
source_dir=$(cd "$(dirname "$0")/.." && pwd)

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for binary in "$build"/fuzz/*_fuzzer; do targets+=("$(basename "$binary" _fuzzer)"); done
fi

for target in "${targets[@]}"; do
  found="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target"
  mkdir -p "$found" "$artifacts"
  log="$build/fuzz-artifacts/$target.log"
  # FUZZ_SEED fixes the random choices (make test does, so CI runs repeat); 0 picks anew.
  if "$build/fuzz/${target}_fuzzer" -seed="${FUZZ_SEED:-0}" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=2048 \
      -max_len=32768 -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$found" "$source_dir/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: ${runs:-?} runs in ${seconds}s, nothing found"
  else
    echo "fuzz $target: FAILED, see $log and $artifacts/" >&2
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | head -5 >&2 || true
    exit 1
  fi
done
