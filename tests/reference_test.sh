#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screens as a mouse user first sees them, pixel for pixel: every screen at scale 1, at scale 2
# and drawn smaller to fit a 1024 x 600 display (a fractional scale), against the reference pictures
# in tests/reference/. A control one pixel off, a font one size smaller, a picture redrawn: each
# changes pixels. Where pictures differ, the test says where and leaves, in OUT/reference-diff/, the
# picture drawn now and a diff (the reference faded, the differing pixels red).
# The references change only on purpose: scripts/update-references draws them again.
# usage: reference_test.sh check|update SNAPSHOT PICDIFF SOURCE_DIR OUT_DIR
set -euo pipefail
mode=$1 snapshot=$2 picdiff=$3 src=$4 out=$5
refs=$src/tests/reference
netbook=$src/tests/displays/netbook.json
case $mode in check | update) ;; *) echo "usage: $0 check|update SNAPSHOT PICDIFF SOURCE_DIR OUT_DIR" >&2; exit 2 ;; esac
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The screens, as the program lists them (screens/screens.h's one list, the start-up screen first).
mapfile -t screens < <(sed -n 's/^set(SMK_SCREENS \(.*\))$/\1/p' "$src/CMakeLists.txt" | tr ' ' '\n')
((${#screens[@]} >= 10)) || { echo "FAIL: no list of screens in CMakeLists.txt" >&2; exit 1; }

# NAME SCALE: draws one screen at one scale ("fit": scale 1 on the 1024 x 600 display) into $tmp.
draw() {
  local name=$1 scale=$2 platform=offscreen arg=$2
  [[ $scale == fit ]] && platform="offscreen:configfile=$netbook" arg=1
  QT_QPA_PLATFORM=$platform "$snapshot" --scale "$arg" --out "$tmp/$name@$scale.png" "$name" >/dev/null 2>"$tmp/err" \
    || { cat "$tmp/err" >&2; echo "FAIL: snapshot of $name at scale $scale" >&2; exit 1; }
}

failed=0 compared=0
diffs=$out/reference-diff
rm -rf "$diffs"
for name in "${screens[@]}"; do
  for scale in 1 2 fit; do
    draw "$name" "$scale"
    file=$name@$scale.png
    if [[ $mode == update ]]; then
      "$picdiff" --pack "$tmp/$file"
      mkdir -p "$refs"
      if [[ -f $refs/$file ]] && "$picdiff" "$refs/$file" "$tmp/$file" >/dev/null; then continue; fi
      cp "$tmp/$file" "$refs/$file"
      echo "tests/reference/$file drawn again"
      continue
    fi
    ((++compared))
    if [[ ! -f $refs/$file ]]; then
      echo "FAIL: no reference tests/reference/$file (scripts/update-references draws it)" >&2
      failed=1
      continue
    fi
    mkdir -p "$diffs"
    if ! "$picdiff" "$refs/$file" "$tmp/$file" "$diffs/${file%.png}.diff.png"; then
      cp "$tmp/$file" "$diffs/$file"
      echo "FAIL: $file differs from tests/reference/$file; see $diffs/${file%.png}.diff.png" >&2
      failed=1
    else
      rm -f "$diffs/${file%.png}.diff.png"
    fi
  done
done
[[ $mode == update ]] && exit 0
((failed == 0)) || exit 1
rm -rf "$diffs"
echo "$compared pictures of ${#screens[@]} screens at scale 1, 2 and fitted to 1024 x 600: as the references"
