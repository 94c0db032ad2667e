#!/usr/bin/env bash
# Static checks over the program's sources: clang-tidy with the root's .clang-tidy, on the
# compile commands of BUILD_DIR, and cppcheck. Prints only what they find; fails when they do.
set -euo pipefail

build=${1:?usage: lint.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# GCC's compile commands may name warnings clang does not know.
if ! run-clang-tidy -j "$(nproc)" -p "$build" -quiet -extra-arg=-Wno-unknown-warning-option \
    "$source_dir/src/" >"$log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A3 "(warning|error): " >&2 || cat "$log" >&2
  echo "lint: clang-tidy found faults" >&2
  exit 1
fi
echo "lint: clang-tidy clean"

# The one implicit constructor lets a bare event kind read as an event.
cppcheck --enable=warning,performance,portability,style --std=c++20 --quiet --error-exitcode=1 \
  -I "$source_dir/src" --suppress=useStlAlgorithm \
  --suppress="noExplicitConstructor:*src/platform/runtime/backend.h" \
  "$source_dir/src" "$source_dir/fuzz"
echo "lint: cppcheck clean"
