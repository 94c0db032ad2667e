#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when they are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libpng-dev zlib1g-dev libgtest-dev libcrypt-dev libical-dev
  console-setup-linux hershey-fonts-data
  xvfb xdotool x11-utils time
  clang libclang-rt-14-dev clang-tidy cppcheck
  scdoc dpkg-dev desktop-file-utils man-db appstream lintian
  libsqlite3-dev sqlite3 radicale vdirsyncer khal khard curl strace
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
