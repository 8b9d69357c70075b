#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real program on a fresh X server, checks where its window is and how
# big it is, that it names its class and shows its own icon, closes it through the
# window system and checks that it ended cleanly and said nothing. A window
# manager, when named, runs first and draws the frame.
set -euo pipefail
program=$1
xclose=$2
manager=${3:-}
source "$(dirname "$0")/../smoke-common.sh"
work=$(mktemp -d)
trap 'kill ${window_manager:-} "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# The screen's DPI as the X server reports it (SMOKE_DPI, 96 unless told); no Xft.dpi is set.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi "${SMOKE_DPI:-96}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start within 10 s:"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# The bare run is also a session without a runtime folder, as one started with su is.
if [ -n "$manager" ]; then
    export XDG_RUNTIME_DIR="$work"
else
    unset XDG_RUNTIME_DIR
fi
unset QT_QPA_PLATFORM
framed=()
if [ -n "$manager" ]; then
    framed=(--framed)
    start_window_manager "$work/manager.log" "$manager" || exit 1
fi

"$program" >"$work/out" 2>"$work/err" &
client=$!
if ! "$xclose" "${framed[@]}" --properties "Класс множество" >"$work/probe"; then
    # The probe found no settled window and closed nothing: the program is ended here.
    kill "$client" 2>/dev/null || true
    wait "$client" 2>/dev/null || true
    echo "expected a settled window captioned Класс множество"
    cat "$work/err"
    exit 1
fi
geometry=$(sed -n 1p "$work/probe")
# Asked to close, the program has a few seconds to end.
for _ in $(seq 100); do kill -0 "$client" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$client" 2>/dev/null; then
    kill "$client" 2>/dev/null || true
    echo "expected the program to end when its window is closed"
fi
status=0
wait "$client" || status=$?

# The class a dock matches to the menu entry's StartupWMClass, and an icon of the
# program's own at the sizes a title bar and a task switcher take.
echo "$(sed -n 2p "$work/probe"); $(sed -n 3p "$work/probe")"
properties_failed=0
grep -qx 'class setclass setclass' "$work/probe" || { echo "expected WM_CLASS setclass, setclass"; properties_failed=1; }
for size in 16x16 32x32 48x48; do
    grep -qw "$size" <<<"$(sed -n 3p "$work/probe")" || { echo "expected a $size picture in _NET_WM_ICON"; properties_failed=1; }
done
(smoke_verdict "$geometry" "$status" "$work/out" "$work/err") || properties_failed=1
exit $properties_failed
