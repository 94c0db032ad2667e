#!/bin/sh
# The command-line tools must run where there is no display: none of them may link SDL.
set -eu
for tool in "$@"; do
  libraries=$(ldd "$tool")
  case $libraries in
    *libc.so*) ;;
    *) echo "tool links: ldd shows no libraries for $tool" >&2; exit 1 ;;
  esac
  if printf '%s\n' "$libraries" | grep -i sdl; then
    echo "tool links: $tool links SDL" >&2
    exit 1
  fi
done
echo "tool links: no tool links SDL"
