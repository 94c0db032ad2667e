#!/usr/bin/env bash
# Checks the two Debian packages of a build as a user gets them: lintian finds nothing to warn
# about; velmaro-tools installs alone and without SDL2, velmaro beside it, and both remove
# cleanly (dpkg with its own root and database, so no root rights are needed); the programs run
# from there and find their resources, every program has a manual page that renders cleanly,
# the desktop entry, icons and metainfo are valid, the dependencies are declared, and the
# desktop start keeps its data in the XDG data directory.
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
not() { ! "$@"; }
not_matching() { ! grep -Eq "$1" <<<"$2"; }
# Every velmaro-* program of the build is installed in bin.
tools_installed() {
  local program
  for program in "$1"/velmaro-*; do
    [[ -f "$program" && -x "$program" && $program != *.so ]] || continue
    [[ -x "$2/$(basename "$program")" ]] || return 1
  done
}

version=$("$build/velmaro" --version | awk '{print $2}')
newest() { ls -t "$build"/"$1"_"$version"-*_*.deb 2>/dev/null | head -n 1 || true; }
deb=$(newest velmaro)
tools_deb=$(newest velmaro-tools)
if [[ -z "$deb" || -z "$tools_deb" ]]; then
  echo "FAIL: no packages velmaro_${version}-*.deb and velmaro-tools_${version}-*.deb in $build" \
       "(make package)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

# Lintian, as Debian checks a package: no error and no warning.
if have lintian; then
  check "lintian finds no error or warning" \
    lintian --fail-on error,warning "$deb" "$tools_deb"
else
  fail "lintian is not installed (scripts/setup.sh installs it)"
fi

# Package fields.
check "package name" test "$(dpkg-deb -f "$deb" Package)" = velmaro
check "tools package name" test "$(dpkg-deb -f "$tools_deb" Package)" = velmaro-tools
check "package version $version" [ "$(dpkg-deb -f "$deb" Version | cut -d- -f1)" = "$version" ]
depends=$(dpkg-deb -f "$deb" Depends)
tools_depends=$(dpkg-deb -f "$tools_deb" Depends)
check "velmaro depends on velmaro-tools of its own version: $depends" \
  grep -q "velmaro-tools (= $(dpkg-deb -f "$deb" Version))" <<<"$depends"
for library in libsdl2-2.0-0 libpng16-16 libcrypt1 libsqlite3-0 libc6; do
  check "Depends names $library: $depends" grep -q "\\b$library\\b" <<<"$depends"
done
for library in libsqlite3-0 libical3 libglib2.0-0 libcrypt1 libc6 libstdc++6; do
  check "velmaro-tools Depends names $library: $tools_depends" \
    grep -q "\\b$library\\b" <<<"$tools_depends"
done
check "velmaro-tools needs no SDL2 nor libpng: $tools_depends" \
  not_matching "libsdl2|libpng" "$tools_depends"

suggests=$(dpkg-deb -f "$tools_deb" Suggests)
for companion in radicale vdirsyncer; do
  check "velmaro-tools Suggests names $companion: $suggests" \
    grep -q "\\b$companion\\b" <<<"$suggests"
done

# The packages installed with dpkg into their own root, whose database knows the libraries they
# depend on as this system has them: first velmaro-tools alone, as on a machine without a desktop.
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/available"
arch=$(dpkg --print-architecture)
for name in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends $tools_depends" | tr ' ' '\n' | sort -u); do
  if [[ $name != velmaro-tools ]] && dpkg-query -s "$name" >>"$admin/status" 2>/dev/null; then
    echo >>"$admin/status"
    touch "$admin/info/$name.list" "$admin/info/$name:$arch.list"
  fi
done
dpkg_root() {
  PATH=$PATH:/usr/sbin:/sbin dpkg --force-not-root --root="$root" --log="$work/dpkg.log" "$@" \
    >>"$work/dpkg.out" 2>&1
}
installed() { dpkg-query --admindir="$admin" -W -f='${Status}' "$1" 2>/dev/null; }
check "velmaro-tools installs alone" dpkg_root --install "$tools_deb"
for program in velmaro-util velmaro-export velmaro-import velmaro-sync velmaro-query \
               velmaro-notify; do
  check "$program runs with velmaro-tools alone" "$root/usr/bin/$program" --version
done >/dev/null
check "velmaro-tools holds every command-line tool the build made" \
  tools_installed "$build" "$root/usr/bin"
# libcrypt is loaded only when a password is hashed, so this is where a missing one would show.
mkdir "$work/password"
check "the installed velmaro-util hashes a password" \
  "$root/usr/bin/velmaro-util" --data-dir "$work/password" password <<<$'abc\nabc' >/dev/null
check "velmaro installs beside velmaro-tools" dpkg_root --install "$deb"
check "both are installed" \
  test "$(installed velmaro)/$(installed velmaro-tools)" = "install ok installed/install ok installed"
check "velmaro-tools cannot be removed while velmaro needs it" \
  not dpkg_root --remove velmaro-tools

# The sync timer and its service, installed for every user and enabled by none.
for unit in velmaro-sync.service velmaro-sync.timer; do
  check "systemd user unit $unit" test -s "$root/usr/lib/systemd/user/$unit"
done
check "the sync service runs the installed velmaro-sync" \
  grep -q "^ExecStart=/usr/bin/velmaro-sync " "$root/usr/lib/systemd/user/velmaro-sync.service"
check "the package enables no timer" test ! -e "$root/etc/systemd"

# The notifier: started at login by its autostart entry (a conffile), its user service off.
notifier_entry=$root/etc/xdg/autostart/$app_id.Notifier.desktop
check "notifier autostart entry" test -f "$notifier_entry"
if have desktop-file-validate; then
  check "desktop-file-validate the notifier entry" desktop-file-validate "$notifier_entry"
fi
check "the autostart entry is a conffile" \
  grep -qx "/etc/xdg/autostart/$app_id.Notifier.desktop" <(dpkg-deb -I "$tools_deb" conffiles)
check "systemd user unit velmaro-notify.service" \
  grep -q "^ExecStart=/usr/bin/velmaro-notify --xdg-data" \
  "$root/usr/lib/systemd/user/velmaro-notify.service"

# The programs run from the packages, and each has a manual page.
check "velmaro --version from the package" \
  test "$("$root/usr/bin/velmaro" --version)" = "velmaro $version"
for program in "$root"/usr/bin/velmaro-*; do
  check "$(basename "$program") --help from the package" "$program" --help >/dev/null
done

# The window module: velmaro itself links no SDL and loads the module beside its own install.
module=$(find "$root/usr/lib" -name velmaro-window.so | head -n 1)
check "the window module is in the package" test -n "$module"
if [[ -n "$module" ]]; then
  where=${module#"$root"/}
  check "the window module lies where velmaro looks: $where" \
    grep -qxE "usr/lib/([a-z0-9_-]+/)?velmaro/modules/velmaro-window.so" <<<"$where"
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

# Removed again, the packages leave nothing behind.
check "velmaro removes" dpkg_root --purge velmaro
check "velmaro-tools removes" dpkg_root --purge velmaro-tools
left=$(cd "$root" && find . -mindepth 1 -not -path "./var*")
check "nothing is left after removal: $left" test -z "$left"
if [[ $failures -gt 0 && -s "$work/dpkg.out" ]]; then
  echo "dpkg said:" >&2
  grep -v "files list file for package .* missing" "$work/dpkg.out" >&2 || true
fi

echo "packages $(basename "$deb") and $(basename "$tools_deb") checked"
echo "package: $((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
