#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release as people see it: --version and --help answer on a console with no display, --help
# in Russian or English as the locale says, and the manual page describes every option; one version
# and one release date wherever they are written; the Debian package builds with what scripts/setup
# installs, and debian/rules honours noopt and nocheck.
# usage: release_test.sh SMEKALKA SOURCE_DIR VERSION
set -euo pipefail
exe=$1 src=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
# No display, no window system named: the program must not need one to print.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$exe" "${args[@]}" 2>/dev/null; }

# --- The command line --------------------------------------------------------------------------
for flag in --version -v; do
  args=("$flag")
  out=$(run LC_ALL=C.UTF-8) || fail "$flag exits with an error"
  [[ $out == "smekalka $version" ]] || fail "$flag prints '$out', not 'smekalka $version'"
done

# Printing creates nothing: outside a desktop session (no XDG_RUNTIME_DIR) the temporary folder
# stays empty and nothing is said on stderr.
for flag in --version --help; do
  tmp=$(mktemp -d)
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR TMPDIR="$tmp" LC_ALL=C.UTF-8 \
        "$exe" "$flag" 2>&1 >/dev/null) || fail "$flag exits with an error"
  made=$(ls -A "$tmp")
  rm -rf "$tmp"
  [[ -z $made ]] || fail "$flag creates '$made' in the temporary folder"
  [[ -z $err ]] || fail "$flag writes to stderr: $err"
done

# LOCALE | a line --help must print | one it must not
cases=(
  "LANG=C.UTF-8|  -v, --version  Displays version information.|Параметры:"
  "LANG=C.UTF-8|Nine thinking exercises for young children, in Russian.|Запуск:"
  "LANG=ru_RU.UTF-8|  -v, --version  Показать версию программы.|Options:"
  "LANG=ru_RU.UTF-8|Параметры:|Usage:"
  "LANG=C.UTF-8 LC_MESSAGES=ru_RU.UTF-8|Девять заданий на смекалку для детей младшего возраста.|Usage:"
  "LANG=ru_RU.UTF-8 LC_ALL=en_GB.UTF-8|Options:|Параметры:"
)
for c in "${cases[@]}"; do
  IFS='|' read -r locale want unwanted <<<"$c"
  args=(--help)
  # shellcheck disable=SC2086
  out=$(run env -u LANGUAGE -u LC_ALL -u LC_MESSAGES $locale) || fail "--help exits with an error ($locale)"
  grep -qxF -- "$want" <<<"$out" || fail "--help with $locale lacks '$want':"$'\n'"$out"
  ! grep -qF -- "$unwanted" <<<"$out" || fail "--help with $locale shows '$unwanted'"
done

# An unknown option ends the program with a message before any window opens.
err=$(QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$exe" --no-such-option 2>&1 >/dev/null) \
  && fail "an unknown option is accepted"
grep -qF "Unknown option 'no-such-option'." <<<"$err" || fail "an unknown option is not named: $err"

# Every option --help lists has its entry in the manual page (written there as \-\-name).
args=(--help)
man=$src/data/smekalka.1
options=$(run LC_ALL=C.UTF-8 | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | sed 's/^[ ,]*//' | sort -u)
[[ -n $options ]] || fail "--help lists no options"
for o in $options; do
  grep -qF -- "${o//-/\\-}" "$man" || fail "the manual page does not describe $o"
done

# --- One version, one date ---------------------------------------------------------------------
metainfo=$src/data/io.github.smekalka.Smekalka.metainfo.xml
release=$(grep -m1 -oE '<release version="[^"]+" date="[^"]+"' "$metainfo")
[[ $release == "<release version=\"$version\" date=\""* ]] \
  || fail "the metainfo's newest release is not $version: $release"
date=${release##*date=\"}
date=${date%\"}
grep -m1 -E '^## ' "$src/CHANGELOG.md" | grep -qxF "## $version — $date" \
  || fail "CHANGELOG.md does not begin with '## $version — $date'"
grep -m1 '^\.TH ' "$man" | grep -qxF ".TH SMEKALKA 1 \"$date\" \"smekalka $version\" \"Games and education\"" \
  || fail "the manual page's heading does not name $version of $date"
# A local build for the release it is made on (1.0.0-1~bookworm1 bookworm), never a Debian upload.
head -1 "$src/debian/changelog" | grep -qE "^smekalka \($version-[0-9]+~bookworm[0-9]+\) bookworm; " \
  || fail "debian/changelog's first entry is not a local build of $version for bookworm"
trailer=$(grep -m1 '^ -- ' "$src/debian/changelog")
[[ $(date -u -d "${trailer##*>  }" +%F) == "$date" ]] || fail "debian/changelog's first entry is not dated $date"

# --- Packaging: the build depends on exactly what scripts/setup installs ------------------------
# less g++, which build-essential gives every Debian build; what only the tests need is <!nocheck>.
setup=$(sed -n '/^packages=(/,/)/p' "$src/scripts/setup" | tr -d '()' | sed 's/packages=//' | tr ' ' '\n' |
        grep -v '^$' | grep -vx 'g++' | sort)
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$src/debian/control" | grep '^ ' | grep -v '^ debhelper-compat')
control=$(sed 's/<[^>]*>//g' <<<"$build_depends" | tr -d ' ,' | sort)
[[ $setup == "$control" ]] || fail "debian/control's Build-Depends and scripts/setup differ:"$'\n'"$(
  diff <(echo "$setup") <(echo "$control"))"
# Each of the tests' tools is marked <!nocheck>; what builds the program is not.
for p in googletest libgtest-dev xvfb weston strace python3-pyatspi speech-dispatcher emscripten chromium python3-selenium; do
  grep -qxF " $p <!nocheck>," <<<"$build_depends" || fail "Build-Depends: $p is not marked <!nocheck>"
done
for p in cmake qt6-base-dev python3-fonttools fonts-ebgaramond; do
  grep -qxF " $p," <<<"$build_depends" || fail "Build-Depends: $p is missing or marked"
done
# debian/rules: the build type and the tests as DEB_BUILD_OPTIONS say.
rules() { (cd "$src" && env -u DEB_BUILD_OPTIONS -u DEB_BUILD_PROFILES "$@" make -s -f debian/rules "print-$var"); }
# OPTIONS | variable | value
cases=(
  "|cmake_build_type|RelWithDebInfo"
  "DEB_BUILD_OPTIONS=noopt|cmake_build_type|None"
  "DEB_BUILD_OPTIONS=parallel=2 noopt nocheck|cmake_build_type|None"
  "|cmake_build_testing|ON"
  "DEB_BUILD_OPTIONS=nocheck|cmake_build_testing|OFF"
  "DEB_BUILD_PROFILES=nocheck|cmake_build_testing|OFF"
)
if command -v make >/dev/null; then
  for c in "${cases[@]}"; do
    IFS='|' read -r options var want <<<"$c"
    got=$(if [[ -n $options ]]; then rules "$options"; else rules; fi) || fail "debian/rules print-$var"
    [[ $got == "$want" ]] || fail "debian/rules with '$options' gives $var=$got, not $want"
  done
fi

echo "--version, --help in both languages, manual page, version $version of $date, build-depends, debian/rules: ok"
