#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on Qt's X11 platform, on a fresh X server without a window manager
# that reports 100 dots per inch from its screen's size, as Xvfb does, and sets no
# Xft.dpi unless given one. Usage: xdpi.sh [--xft-dpi DPI] COMMAND...
set -euo pipefail
xft_dpi=
if [ "${1:-}" = --xft-dpi ]; then
    xft_dpi=$2
    shift 2
fi
work=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 100 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
if [ -n "$xft_dpi" ]; then
    # As a desktop's settings daemon or xrdb sets it; the server keeps it past this
    # client's end, as it runs with -noreset.
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$xft_dpi"
fi
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit $status
