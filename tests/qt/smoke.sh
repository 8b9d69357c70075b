#!/usr/bin/env bash
# Starts the real program on a fresh X server, checks where its window is and how
# big it is, closes it through the window system and checks that it ended cleanly
# and said nothing. A window manager, when named, runs first and draws the frame.
set -euo pipefail
program=$1
xclose=$2
manager=${3:-}
work=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export XDG_RUNTIME_DIR="$work"
unset QT_QPA_PLATFORM
framed=()
if [ -n "$manager" ]; then
    "$manager" >"$work/manager.log" 2>&1 &
    framed=(--framed)
    # The manager is up once it has announced itself on the root window.
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.05
    done
fi

"$program" >"$work/out" 2>"$work/err" &
client=$!
geometry=$("$xclose" "${framed[@]}" "Класс множество")
status=0
wait "$client" || status=$?

echo "window frame: $geometry, exit status: $status"
fail=0
[ "$geometry" = "85 95 615 381" ] || { echo "expected the frame at 85 95, 615 x 381"; fail=1; }
[ "$status" -eq 0 ] || { echo "expected exit status 0"; fail=1; }
if [ -s "$work/out" ] || [ -s "$work/err" ]; then
    echo "expected no output, got:"; cat "$work/out" "$work/err"; fail=1
fi
exit $fail
