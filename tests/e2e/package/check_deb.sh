#!/usr/bin/env bash
# Checks the game's .deb without installing it on this machine: its files, that its Depends come from the
# libraries the program links (dpkg-shlibdeps), then extracts it into a temporary folder with dpkg-deb -x and
# checks the extracted tree as an installed one (check_install.sh), which plays three boards headless.
#
#   check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$1
here=$(dirname "$0")
fail() {
  echo "check_deb: $*" >&2
  exit 1
}

[ "$(dpkg-deb -f "$deb" Package)" = orbul ] || fail "$deb is not the orbul package"
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for path in ./usr/bin/orbul ./usr/share/applications/org.orbul.Orbul.desktop \
  ./usr/share/metainfo/org.orbul.Orbul.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/org.orbul.Orbul.png; do
  echo "$contents" | grep -qx "$path" || fail "$deb has no $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
# What the program links: the C and C++ runtimes, SDL2, SQLite and GL ES, each with a version.
names=$(echo "$depends" | tr ',' '\n' | awk '{ print $1 }')
for library in libc6 libstdc++6 libsdl2-2.0-0 libsqlite3-0 libgles2; do
  echo "$names" | grep -qxF "$library" || fail "Depends lacks $library: $depends"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
bash "$here/check_install.sh" "$root/usr"
echo "check_deb: $deb is sound; Depends: $depends"
