#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging directory as a package would (prefix /usr, DESTDIR) and checks
# what a desktop needs: the program, a valid desktop entry and AppStream metainfo that name each other,
# the icon at every hicolor size, the manual page, the README and the embedded faces' licences.
# usage: install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

[[ -x $usr/bin/smekalka ]] || fail "usr/bin/smekalka is missing or not executable"
# The voice module, which only --voice loads: the installed program finds it (with no speech
# service to reach, the module itself says why it cannot speak).
[[ -n $(find "$usr/lib" -path "*/smekalka/smekalka-voice.so") ]] || fail "the voice module is not installed"
voiceErr=$stage/voice.err
QT_QPA_PLATFORM=offscreen SPEECHD_ADDRESS=unix_socket:$stage/none.sock "$usr/bin/smekalka" --voice 2>"$voiceErr" &
pid=$!
for _ in $(seq 100); do grep -q "the program runs silent" "$voiceErr" && break; sleep 0.1; done
kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
grep -q "the program runs silent" "$voiceErr" || fail "the installed program with --voice said nothing of its voice"
! grep -q "voice module" "$voiceErr" || fail "the installed program does not find its voice module: $(cat "$voiceErr")"

desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
[[ -f $desktop ]] || fail "$desktop is missing"
[[ -f $metainfo ]] || fail "$metainfo is missing"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

# The names that tie the files together.
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon is not $id"
grep -qx "Exec=smekalka" "$desktop" || fail "the desktop entry does not start smekalka"
grep -qx "Name\[ru\]=Смекалка" "$desktop" || fail "the desktop entry has no Russian name"
grep -qx "Exec=smekalka --voice" "$desktop" || fail "the desktop entry has no action that starts smekalka with a voice"
grep -qx "Categories=Education;Game;KidsGame;" "$desktop" || fail "the desktop entry's categories"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $id.desktop"

# The icon: a PNG of exactly N x N pixels at each size, and the SVG.
icons=$usr/share/icons/hicolor
[[ -s $icons/scalable/apps/$id.svg ]] || fail "the scalable icon is missing"
for px in 16 22 32 48 64 128 256; do
  png=$icons/${px}x${px}/apps/$id.png
  [[ -s $png ]] || fail "$png is missing"
  # IHDR: width and height as big-endian 32-bit numbers at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ $(head -c8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
  [[ $w == "$px" && $h == "$px" ]] || fail "$png is ${w}x${h}, not ${px}x${px}"
done
# The manual page, and each embedded face's licence in the documentation folder.
[[ -s $usr/share/man/man1/smekalka.1 ]] || fail "the manual page is missing"
for face in comic-relief eb-garamond liberation-sans; do
  grep -q "SIL OPEN FONT LICENSE Version 1.1" "$usr/share/doc/smekalka/fonts/$face-OFL.txt" \
    || fail "the licence of $face is not installed"
done
cmp -s "$(dirname "$0")/../README.md" "$usr/share/doc/smekalka/README.md" || fail "README.md is not installed"
# The screenshot's size, and the content rating: every attribute stated, each as none.
# The screenshot is docs/menu.png, published as it is: its size is the PNG's.
read -r sw sh < <(od -An -tu1 -j16 -N8 "$(dirname "$0")/../docs/menu.png" |
                  awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
grep -qF "<image type=\"source\" width=\"$sw\" height=\"$sh\">https://smekalka.github.io/docs/menu.png</image>" "$metainfo" \
  || fail "the screenshot's size is not that of docs/menu.png, $sw x $sh"
(($(grep -c '<content_attribute id="[a-z-]*">none</content_attribute>' "$metainfo") == 28)) \
  || fail "the content rating does not state its 28 attributes as none"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "the metainfo's licence"

echo "installed and valid: $(cd "$stage" && find . -type f | sort | tr '\n' ' ')"
