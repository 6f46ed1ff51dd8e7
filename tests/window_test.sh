#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window tests on a display server of their own, started here and stopped on the way out,
# with a private XDG_RUNTIME_DIR:
#   tests/window_test.sh x11|x11-bare|wayland WIDTHxHEIGHT SCALE TEST-EXECUTABLE [ARGS...]
# x11: Xvfb with openbox as the window manager (it honours maximise and full screen), the xcb
# platform, QT_SCALE_FACTOR=SCALE. x11-bare: the same Xvfb with no window manager at all. wayland:
# Weston's headless backend with the pixman renderer and the desktop shell, its output at SCALE.
# WIDTHxHEIGHT is the display's size in logical pixels.
# Exits 77 (skipped) with the reason printed where a server cannot start.
set -uo pipefail
platform=$1 size=$2 scale=$3
shift 3
width=${size%x*} height=${size#*x}
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$runtime"
}
trap cleanup EXIT
skip() {
  echo "SKIPPED: $*"
  exit 77
}
waitFor() {  # a condition, for up to twenty seconds (a busy machine)
  for _ in $(seq 400); do eval "$1" && return 0; sleep 0.05; done
  return 1
}
unset DISPLAY WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
export XDG_RUNTIME_DIR=$runtime QT_LOGGING_RULES='qt.qpa.*=false'

case $platform in
x11 | x11-bare)
  command -v Xvfb >/dev/null || skip "no Xvfb (package xvfb)"
  # -displayfd picks a free display number and writes it once the server accepts connections.
  Xvfb -displayfd 3 -screen 0 "$((width * scale))x$((height * scale))x24" -nolisten tcp \
    3>"$runtime/display" 2>"$runtime/server.log" &
  pids+=($!)
  waitFor '[[ -s $runtime/display ]]' || skip "Xvfb did not start: $(tail -3 "$runtime/server.log")"
  export DISPLAY=":$(head -n1 "$runtime/display")" QT_QPA_PLATFORM=xcb
  ((scale == 1)) || export QT_SCALE_FACTOR=$scale
  # libxkbcommon-x11 hands strndup a name without a terminating NUL, which strndup allows but the
  # sanitizer's strict string checks (scripts/test-sanitized) report.
  [[ -z ${ASAN_OPTIONS:-} ]] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  [[ $platform == x11 ]] || { "$@"; exit; }
  command -v openbox >/dev/null || skip "no openbox (package openbox)"
  openbox --sm-disable --config-file /dev/null >"$runtime/wm.log" 2>&1 &
  pids+=($!)
  waitFor 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    skip "openbox did not start: $(tail -3 "$runtime/wm.log")"
  ;;
wayland)
  command -v weston >/dev/null || skip "no weston (package weston)"
  [[ -n $(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' -print -quit 2>/dev/null) ]] ||
    skip "no Qt Wayland platform (package qt6-wayland)"
  weston --backend=headless-backend.so --use-pixman --shell=desktop-shell.so --socket=smk-test \
    --width="$width" --height="$height" --scale="$scale" --idle-time=0 --debug \
    >"$runtime/server.log" 2>&1 &
  pids+=($!)
  waitFor '[[ -S $runtime/smk-test ]]' || skip "weston did not start: $(tail -3 "$runtime/server.log")"
  # The shell's panel is drawn by a client of its own: let it come up before the window maps.
  waitFor 'grep -q "launching.*desktop-shell" "$runtime/server.log"'
  sleep 0.3
  export WAYLAND_DISPLAY=smk-test QT_QPA_PLATFORM=wayland
  ;;
*)
  echo "usage: $0 x11|x11-bare|wayland WIDTHxHEIGHT SCALE TEST [ARGS...]" >&2
  exit 2
  ;;
esac

"$@"
