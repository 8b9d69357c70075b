#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds in Release and prints every figure as a ratio against a floor measured in
# the same run: the set operations, the report on the real window, its growth, and
# the whole process's start-up, in instructions counted by callgrind, in time and in
# peak memory, on an X server with a window manager and offscreen; then the same for
# the Windows builds under Wine (the 32-bit one where the kernel runs i386 programs),
# with the size of each executable; and the page in a web browser against the same
# controls written by hand in HTML. On Qt and Windows the floor is the same window
# written by hand on the toolkit, the bare window a second one.
set -euo pipefail
cd "$(dirname "$0")"
source tools/lib/packages.sh
source tools/lib/presets.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
workflow bench

# Every figure is taken on a machine that others may share: each part ends with its load.
machine_load() { echo "(machine load: $(uptime | sed 's/.*load average: //') over 1, 5 and 15 minutes)"; }

bin=build/bench/bench
qt_bin=$bin/qt

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"

echo "== set operations"
"$bin/bench_sets" || true
echo
echo "== report on the window"
"$qt_bin/bench_report" || true
bench/qt/growth-instructions.sh "$qt_bin" || true

echo
# The start as a Linux user has it, on an X server with a window manager that frames
# the window, and beside it on the offscreen platform, which draws into memory only.
for platform in xcb offscreen; do
    echo "== whole process on $platform: start to the first activation and peak memory"
    bench/qt/qt-figures.sh "$qt_bin" "$platform" 31 5
    machine_load
    echo
done
echo "== Windows, under Wine: start-up, memory, the report"
ensure_packages "${WINDOWS_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
# The executables as they ship, for their sizes; the figures from the same
# configuration with the benchmarks beside it.
for name in win32 win64; do
    workflow "$name" >/dev/null
done
echo "size of the 32-bit setclass.exe: $(stat -c %s build/windows/win32/setclass.exe) bytes"
echo "size of the 64-bit setclass.exe: $(stat -c %s build/windows/win64/setclass.exe) bytes"
echo "-- the 64-bit build"
workflow bench-win64 >/dev/null
bench/win32/wine-figures.sh build/bench-win64/bin
machine_load
source tests/win32/i386.sh
if i386_runs; then
    ensure_wine32
    echo "-- the 32-bit build"
    workflow bench-win32 >/dev/null
    bench/win32/wine-figures.sh build/bench-win32/bin
    machine_load
else
    echo "-- the 32-bit build skipped: $i386_reason"
fi

echo
echo "== the page in a web browser: navigation to the first paint of its window and to the window"
echo "   laid out, what it transfers, its memory (against the same twenty controls written by hand"
echo "   in HTML, in headless Chromium and in Firefox ESR)"
bench/web/page-figures.sh 15
node bench/web/memory.mjs build/web 7
machine_load
