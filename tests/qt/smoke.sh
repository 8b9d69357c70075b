#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real program on a fresh X server, checks where its window is and how
# big it is, that it names its class and shows its own icon, closes it through the
# window system and checks that it ended cleanly and said nothing. A window
# manager, when named, runs first and draws the frame. With SMOKE_DIALOG=info or
# error, the keyboard first opens the information dialog or the error box, and the
# window is closed while it is up: the program ends all the same, as a close does.
set -euo pipefail
program=$1
xclose=$2
manager=${3:-}
source "$(dirname "$0")/../smoke-common.sh"
work=$(mktemp -d)

# Whether the window of this caption takes the keys within 10 s: it has the focus a
# window manager gives it or, with none, stands under the pointer, where the X server
# sends the keys then.
wait_for_keys() {
    local window
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | sed -n 1p)
        if [ -n "$window" ]; then
            if [ -z "$manager" ]; then
                xdotool mousemove --window "$window" 20 20 && return 0
            elif [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; then
                return 0
            fi
        fi
        sleep 0.05
    done
    return 1
}

# Whether a window of this caption stands on the screen within 10 s.
wait_for_shown() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}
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
# Focus on Выполнить; Tab to the mode group, Down to "введите данные", Tab past the
# memo to the sizes: none typed gives the information dialog, "1" and "abc" the error box.
case "${SMOKE_DIALOG:-}" in
    info) keys=(Tab Tab Tab Down Tab Tab Tab Tab space) ;;
    error) keys=(Tab Tab Tab Down Tab Tab 1 Tab a b c Tab space) ;;
    *) keys=() ;;
esac
if [ ${#keys[@]} -gt 0 ]; then
    if ! wait_for_keys "Класс множество"; then
        kill "$client" 2>/dev/null || true
        echo "expected the window captioned Класс множество to take the keys within 10 s"
        exit 1
    fi
    xdotool key --delay 50 "${keys[@]}"
    if ! wait_for_shown "setclass"; then
        kill "$client" 2>/dev/null || true
        echo "expected the ${SMOKE_DIALOG} box captioned setclass within 10 s"
        exit 1
    fi
fi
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
