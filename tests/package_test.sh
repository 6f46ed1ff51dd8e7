#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built Debian package without installing it into the system: its fields and contents, its
# installed size, then unpacks it into a scratch root (dpkg -x) and starts the program from there,
# once for --version and once on an X server (Xvfb), until the main menu's window is up.
# usage: package_test.sh smekalka_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
upstream=${version%-*}
[[ $(field Package) == smekalka ]] || fail "the package is not smekalka"
[[ $(field Section) == education ]] || fail "the section is not education"
depends=$(field Depends)
for lib in libqt6widgets6 libqt6svg6 libzstd1 libqt6texttospeech6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
size=$(field Installed-Size)  # KiB
((size < 20 * 1024)) || fail "installed size ${size} KiB is not under 20 MB"

dpkg -x "$deb" "$root"
usr=$root/usr
id=io.github.smekalka.Smekalka
for f in bin/smekalka share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png \
         share/man/man1/smekalka.1.gz share/doc/smekalka/copyright share/doc/smekalka/changelog.gz; do
  [[ -s $usr/$f ]] || fail "/usr/$f is not in the package"
done
# The README, compressed where it is large enough for dh_compress.
[[ -s $usr/share/doc/smekalka/README.md || -s $usr/share/doc/smekalka/README.md.gz ]] \
  || fail "/usr/share/doc/smekalka/README.md is not in the package"
# The faces' licences, compressed like the rest of the documentation.
for face in comic-relief eb-garamond liberation-sans; do
  f=$usr/share/doc/smekalka/fonts/$face-OFL.txt.gz
  zcat "$f" 2>/dev/null | grep -q "SIL OPEN FONT LICENSE Version 1.1" || fail "${f#"$root"} is not in the package"
done
! ldd "$usr/bin/smekalka" | grep -q "not found" || fail "libraries not found: $(ldd "$usr/bin/smekalka" | grep "not found")"
# The voice's module, loaded only with --voice, in the program's own folder among the libraries.
voice=$(find "$usr/lib" -path "*/smekalka/smekalka-voice.so")
[[ -n $voice ]] || fail "the voice module smekalka/smekalka-voice.so is not in the package"
! ldd "$voice" | grep -q "not found" || fail "libraries of the voice module not found"
zcat "$usr/share/man/man1/smekalka.1.gz" | grep -q "^\.TH SMEKALKA 1 .*\"smekalka $upstream\"" \
  || fail "the manual page is not of $upstream"

out=$(env -u DISPLAY LC_ALL=C.UTF-8 "$usr/bin/smekalka" --version 2>/dev/null)
[[ $out == "smekalka $upstream" ]] || fail "--version prints '$out'"

# Started on an X server, the installed program shows the main menu and keeps running.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" & pid=$!
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Главное меню\"" && break
    kill -0 $pid 2>/dev/null || { echo "FAIL: the program ended at start" >&2; exit 1; }
    sleep 0.2
  done
  xwininfo -root -tree | grep -q "\"Главное меню\"" || { echo "FAIL: no window «Главное меню»" >&2; exit 1; }
  sleep 1
  kill -0 $pid 2>/dev/null || { echo "FAIL: the program ended after showing the menu" >&2; exit 1; }
  kill $pid; wait $pid 2>/dev/null || true
' bash "$usr/bin/smekalka" || fail "the installed program did not start on Xvfb"

echo "package $version: contents, ${size} KiB installed, --version, started on Xvfb: ok"
