#!/usr/bin/env bash
# Unpacks the Debian package of a build into a temporary root and checks what a user gets from
# it: the programs run from there and find their resources, every program has a manual page
# that renders cleanly, the desktop entry, icons and metainfo are valid, the dependencies are
# declared, and the desktop start keeps its data in the XDG data directory.
# Usage: scripts/test_package.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: test_package.sh BUILD_DIR}
app_id=org.velmaro.Velmaro
failures=0
checks=0

pass() { checks=$((checks + 1)); }
fail() {
  checks=$((checks + 1))
  failures=$((failures + 1))
  echo "FAIL: $*" >&2
}
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then pass; else fail "$what"; fi
}
have() { command -v "$1" >/dev/null; }

version=$("$build/velmaro" --version | awk '{print $2}')
deb=$(ls -t "$build"/velmaro_"$version"-*_*.deb 2>/dev/null | head -n 1 || true)
if [[ -z "$deb" ]]; then
  echo "FAIL: no package velmaro_${version}-*.deb in $build (make package)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

# Package fields.
check "package name" test "$(dpkg-deb -f "$deb" Package)" = velmaro
check "package version $version" [ "$(dpkg-deb -f "$deb" Version | cut -d- -f1)" = "$version" ]
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libcrypt1 libc6 libstdc++6 libsqlite3-0; do
  check "Depends names $library: $depends" grep -q "\\b$library\\b" <<<"$depends"
done

suggests=$(dpkg-deb -f "$deb" Suggests)
for companion in radicale vdirsyncer; do
  check "Suggests names $companion: $suggests" grep -q "\\b$companion\\b" <<<"$suggests"
done

# The sync timer and its service, installed for every user and enabled by none.
for unit in velmaro-sync.service velmaro-sync.timer; do
  check "systemd user unit $unit" test -s "$root/usr/lib/systemd/user/$unit"
done
check "the sync service runs the installed velmaro-sync" \
  grep -q "^ExecStart=/usr/bin/velmaro-sync " "$root/usr/lib/systemd/user/velmaro-sync.service"
check "the package enables no timer" test ! -e "$root/etc/systemd"

# The programs: every one the build made is in the package, runs from there, and has a page.
check "velmaro --version from the package" \
  test "$("$root/usr/bin/velmaro" --version)" = "velmaro $version"
for program in velmaro-util velmaro-export velmaro-import velmaro-sync; do
  [[ -x "$build/$program" ]] || continue
  check "$program --help from the package" "$root/usr/bin/$program" --help >/dev/null
done

# The window module: velmaro itself links no SDL and loads the module beside its own install.
module=$(find "$root/usr/lib" -name velmaro-window.so | head -n 1)
check "the window module is in the package" test -n "$module"
if [[ -n "$module" ]]; then
  where=${module#"$root"/}
  check "the window module lies where velmaro looks: $where" \
    grep -qxE "usr/lib/([a-z0-9_-]+/)?velmaro/velmaro-window.so" <<<"$where"
  check "the window module's libraries are all there" \
    bash -c '! ldd "$1" | grep -q "not found"' _ "$module"
fi
check "velmaro links no SDL" bash -c '! ldd "$1" | grep -qi sdl' _ "$root/usr/bin/velmaro"

for program in "$root"/usr/bin/*; do
  page=$root/usr/share/man/man1/$(basename "$program").1.gz
  if [[ ! -f "$page" ]]; then
    fail "no manual page for $(basename "$program")"
    continue
  fi
  if have man; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || echo "man failed")
    check "man -l $(basename "$page") renders without warnings: $warnings" test -z "$warnings"
  fi
done
if have man; then
  text=$(MANWIDTH=100 MAN_KEEP_FORMATTING= man -l -P cat "$root/usr/share/man/man1/velmaro.1.gz")
  for topic in "--xdg-data" VELMARO_PRINTER VELMARO_COM1 VELMARO_DRIVE_A hpim.cfg HBPHONE.dat \
               "Appointment calendar" "Phone book" Calculator "Daily planner"; do
    check "man velmaro covers $topic" grep -qF -- "$topic" <<<"$text"
  done
fi

# Resources, desktop entry, icons and metainfo.
for resource in HELP.DAT ICON{1..10}.IMG; do
  check "resource $resource" test -s "$root/usr/share/velmaro/$resource"
done
entry=$root/usr/share/applications/$app_id.desktop
check "desktop entry" test -f "$entry"
if have desktop-file-validate; then
  check "desktop-file-validate" desktop-file-validate "$entry"
fi
exec_line=$(sed -n 's/^Exec=//p' "$entry")
check "desktop entry starts an installed program: $exec_line" \
  test -x "$root/usr/bin/${exec_line%% *}"
check "desktop entry names the icon" grep -qx "Icon=$app_id" "$entry"
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  # The PNG header holds width and height as big-endian words at offsets 16 and 20.
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
  check "icon $size: $dimensions" test "$dimensions" = "${size}x${size}"
done
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
check "metainfo" test -f "$metainfo"
if have appstreamcli; then
  check "appstreamcli validate" appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null
fi
check "metainfo's newest release is $version" \
  grep -q "<release version=\"$version\"" "$metainfo"

# The desktop start: data in $XDG_DATA_HOME/velmaro, made on first start, and the same screen
# as the build tree's program shows, so the installed program finds the installed resources.
script=$work/shot.txt
printf 'screenshot %s\n' "$work/installed.png" >"$script"
XDG_DATA_HOME=$work/xdg "$root/usr/bin/velmaro" --xdg-data --headless --script "$script" \
  --date 1993-03-05 --time 10:00 >/dev/null
check "first desktop start made the data directory" test -s "$work/xdg/velmaro/hpim.cfg"
check "data directory is private" test "$(stat -c %a "$work/xdg/velmaro")" = 700
mkdir "$work/plain"
printf 'screenshot %s\n' "$work/built.png" >"$script"
"$build/velmaro" --data-dir "$work/plain" --headless --script "$script" --date 1993-03-05 \
  --time 10:00 >/dev/null
check "installed program shows the build's main screen" cmp -s "$work/installed.png" \
  "$work/built.png"

echo "package $(basename "$deb") checked"
echo "package: $((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
