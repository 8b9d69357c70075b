#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real Windows program under Wine on a fresh X server with a window
# manager, checks where its window is and how big it is, closes it through the
# window system (WM_DELETE_WINDOW, as the close box does) and checks that it ended
# with status 0. With SETCLASS_SMOKE_PREFIX naming a Wine prefix (as the installer's
# test does, which has installed the program there), it runs in that one, whose Wine
# has ended, and the program is a path in it, such as C:\Program Files\setclass\setclass.exe.
set -euo pipefail
program=$1
source "$(dirname "$0")/wine.sh"
source "$(dirname "$0")/../smoke-common.sh"
start_xvfb
if [ -n "${SETCLASS_SMOKE_PREFIX:-}" ]; then
    export WINEPREFIX=$SETCLASS_SMOKE_PREFIX
else
    make_prefix
fi
# The probe that the Linux smoke test uses, built for this machine.
c++ -std=c++20 -O1 -o "$wine_work/xclose" "$(dirname "$0")/../qt/xclose.cpp" -lX11
trap 'kill ${window_manager:-} 2>/dev/null || true; wine_cleanup' EXIT
start_window_manager "$wine_work/manager.log" || exit 1

wine "$program" >"$wine_work/out" 2>"$wine_work/err" &
client=$!
# Wine's first start in a fresh prefix takes a while; the probe's own patience is
# for settling, so it starts once the window is there.
for _ in $(seq 600); do
    grep -q '"Класс множество"' <<<"$(xwininfo -root -tree 2>/dev/null)" && break
    kill -0 "$client" 2>/dev/null || break
    sleep 0.1
done
geometry=$("$wine_work/xclose" --framed "Класс множество")
status=0
wait "$client" || status=$?

smoke_verdict "$geometry" "$status" "$wine_work/out" "$wine_work/err"
