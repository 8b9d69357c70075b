#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real program on a fresh X server, checks where its window is and how
# big it is, closes it through the window system and checks that it ended cleanly
# and said nothing. A window manager, when named, runs first and draws the frame.
set -euo pipefail
program=$1
xclose=$2
manager=${3:-}
source "$(dirname "$0")/../smoke-common.sh"
work=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# The bare run is also a session without a runtime folder, as one started with su is.
if [ -n "$manager" ]; then
    export XDG_RUNTIME_DIR="$work"
else
    unset XDG_RUNTIME_DIR
fi
unset QT_QPA_PLATFORM
framed=()
if [ -n "$manager" ]; then
    "$manager" >"$work/manager.log" 2>&1 &
    framed=(--framed)
    wait_for_window_manager
fi

"$program" >"$work/out" 2>"$work/err" &
client=$!
geometry=$("$xclose" "${framed[@]}" "Класс множество")
status=0
wait "$client" || status=$?

smoke_verdict "$geometry" "$status" "$work/out" "$work/err"
