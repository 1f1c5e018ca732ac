#!/usr/bin/env bash
# Checks an installed tree of the game under PREFIX (a `cmake --install` prefix, or usr/ of an extracted .deb):
# the program, the .desktop file and the icon it names in every hicolor size, valid AppStream metainfo, and
# that the installed program plays three boards headless.
#
#   check_install.sh PREFIX
set -euo pipefail
prefix=$1
id=org.orbul.Orbul
fail() {
  echo "check_install: $*" >&2
  exit 1
}

[ -x "$prefix/bin/orbul" ] || fail "no program at $prefix/bin/orbul"
desktop="$prefix/share/applications/$id.desktop"
[ -f "$desktop" ] || fail "no $desktop"
grep -qx 'Exec=orbul' "$desktop" || fail "$desktop does not start orbul"
grep -qx "Icon=$id" "$desktop" || fail "$desktop does not name the icon $id"
grep -qx 'Type=Application' "$desktop" || fail "$desktop is not an application"
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no icon $icon"
  # The PNG header's width and height (bytes 16-23) are the folder's size.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ printf "%d %d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$dims" = "$size $size" ] || fail "$icon is $dims pixels, not $size"
done
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no $metainfo"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$metainfo does not validate: $(appstreamcli validate --no-net "$metainfo")"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
summary=$(SDL_AUDIODRIVER=dummy "$prefix/bin/orbul" --headless --autoplay solve --quit-after-boards 3 --seed 5 \
  --data-dir "$data/progress")
echo "$summary" | grep -q '^boards dealt [0-9]*, cleared 3,' || fail "the installed game did not clear three boards: $summary"
echo "check_install: $prefix is complete; $summary"
