#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds in Release and prints every figure as a ratio against a floor measured in
# the same run: the set operations, the report on the real window, its growth, and
# the whole process's start-up time and peak memory; then the same for the Windows
# builds under Wine (the 32-bit one where the kernel runs i386 programs), with the
# size of each executable; and the page in a web browser against the same controls
# written by hand in HTML. On Qt and Windows the floor is the same window written by
# hand on the toolkit, the bare window a second one.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
source tools/presets.sh
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev time valgrind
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

echo
echo "== whole process: start to the first activation and peak memory, 31 runs each, medians"
# The program and its three floors take turns, run after run, so that a load that
# comes and goes weighs on each alike; each run gives its time and its peak memory.
qt_programs=(startup_bare startup_controls startup_handwritten startup_setclass)
measure_qt() {
    local start=$EPOCHREALTIME end
    /usr/bin/time -f %M -o "$work/memory" "$qt_bin/$1" >/dev/null 2>&1
    end=$EPOCHREALTIME
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", (b - a) * 1000 }') $(tail -n 1 "$work/memory")" \
        >>"$work/$1.runs"
}
for program in "${qt_programs[@]}"; do
    measure_qt "$program"
    rm "$work/$program.runs"
done
for _ in $(seq 31); do
    for program in "${qt_programs[@]}"; do
        measure_qt "$program"
    done
done
source bench/startup-figures.sh
startup_figures "$work"
# A start's instructions, counted by callgrind, which the machine's load does not move
# as it moves the times.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$qt_bin/$1" 2>&1 |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
hand_instructions=$(instructions startup_handwritten)
own_instructions=$(instructions startup_setclass)
echo "instructions of a start against the same window by hand: $(ratio "$own_instructions" "$hand_instructions") x   ($own_instructions against $hand_instructions)"
machine_load
echo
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
echo "== the page in a web browser: navigation to the first activation, what it transfers, its memory"
echo "   (against the same twenty controls written by hand in HTML, in headless Chromium)"
ensure_packages "${WEB_TEST_PACKAGES[@]}"
ensure_npm
npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts >/dev/null
./web.sh >/dev/null
node bench/web/startup.mjs build/web 15
node bench/web/memory.mjs build/web 7
machine_load
