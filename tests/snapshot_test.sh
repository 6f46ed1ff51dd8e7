#!/usr/bin/env bash
# snapshot renders at the scale it is asked for without a display configuration of the caller's:
# --scale 2 gives a picture exactly twice as wide and as high as --scale 1, on every screen.
# usage: snapshot_test.sh SNAPSHOT
set -euo pipefail
snapshot=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

# Width and height of a PNG: big-endian 32-bit numbers at bytes 16 and 20 of its IHDR.
size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

for screen in Main FrmZ4 FrmZ8; do
  "$snapshot" --scale 1 --out "$out/$screen@1.png" "$screen" >/dev/null 2>&1 || fail "$screen at scale 1"
  "$snapshot" --scale 2 --out "$out/$screen@2.png" "$screen" >/dev/null 2>&1 || fail "$screen at scale 2"
  read -r w1 h1 < <(size "$out/$screen@1.png")
  read -r w2 h2 < <(size "$out/$screen@2.png")
  ((w1 > 600 && h1 > 600)) || fail "$screen at scale 1 is $w1 x $h1, smaller than the window"
  ((w2 == 2 * w1 && h2 == 2 * h1)) || fail "$screen at scale 2 is $w2 x $h2, not twice $w1 x $h1"
done

# A configuration the caller gives is kept: on a netbook the window is drawn smaller to fit.
QT_QPA_PLATFORM="offscreen:configfile=$(dirname "$0")/displays/netbook.json" \
  "$snapshot" --scale 1 --out "$out/netbook.png" FrmZ4 >/dev/null 2>&1 || fail "FrmZ4 on the netbook"
read -r wn hn < <(size "$out/netbook.png")
read -r w1 h1 < <(size "$out/FrmZ4@1.png")
((hn < h1)) || fail "the caller's netbook display was not used ($wn x $hn)"
echo "snapshot renders at scale 1 and 2 alike"
