#!/bin/sh
# The command-line tools must run where there is no display: none of them may link SDL.
# With --also PATTERN, nor a library whose name matches that extended regular expression: those
# the program loads only for the commands that need them.
# Usage: check_tool_links.sh [--also PATTERN] PROGRAM...
set -eu
unwanted=sdl
if [ "${1:-}" = --also ]; then
  unwanted="$unwanted|$2"
  shift 2
fi
for tool in "$@"; do
  libraries=$(ldd "$tool")
  case $libraries in
    *libc.so*) ;;
    *) echo "tool links: ldd shows no libraries for $tool" >&2; exit 1 ;;
  esac
  if printf '%s\n' "$libraries" | grep -iE "$unwanted"; then
    echo "tool links: $tool links one of $unwanted" >&2
    exit 1
  fi
done
echo "tool links: none links $unwanted"
