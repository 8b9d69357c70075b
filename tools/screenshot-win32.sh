#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Photographs the Windows build's window under Wine, after "Выполнить" in the
# default mode, into docs/window-win32.png: the 64-bit build on a private X server,
# in a fresh Wine prefix, with the frame that Wine draws as Windows does. With
# "150", at 150 % (144 dots per inch) into docs/window-win32-150.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
source tools/lib/presets.sh
ensure_packages "${WINDOWS_PACKAGES[@]}" wine wine64 xvfb imagemagick
workflow screenshot-win32


source tests/win32/wine.sh
if [ "${1:-100}" = 150 ]; then
    export SETCLASS_WINE_DPI=144
    out=docs/window-win32-150.png
    start_xvfb 1600x1200
else
    out=docs/window-win32.png
    start_xvfb
fi
make_prefix unmanaged
# Made before the wait below first reads it: the job behind opens it only once it has started.
: >"$wine_work/out"
wine build/screenshot-win32/tools/win32/setclass_screenshot.exe >"$wine_work/out" 2>&1 &
for _ in $(seq 300); do
    grep -q ready "$wine_work/out" && break
    sleep 0.1
done
grep -q ready "$wine_work/out" || { echo "the window did not come up:"; cat "$wine_work/out"; exit 1; }
mkdir -p docs
# The outer frame stands at 85, 95 with 615 x 381 design pixels.
scaled() { echo $((($1 * ${SETCLASS_WINE_DPI:-96} + 48) / 96)); }
import -window root -crop "$(scaled 615)x$(scaled 381)+$(scaled 85)+$(scaled 95)" +repage "$out"
echo "$out"
