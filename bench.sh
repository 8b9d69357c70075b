#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds in Release and prints every figure as a ratio against a floor measured in
# the same run: the set operations, the report on the real window, its growth, and
# the whole process's start-up time and peak memory; then the same for the Windows
# builds under Wine (the 32-bit one where the kernel runs i386 programs), with the
# size of each executable; and the page in a web browser against the same controls
# written by hand in HTML.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
source tools/presets.sh
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev hyperfine time
workflow bench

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
echo "== whole process: start to the first activation, 30 runs each, medians"
hyperfine -N --warmup 3 --runs 30 --export-csv "$work/times.csv" \
    "$qt_bin/startup_bare" "$qt_bin/startup_controls" "$qt_bin/startup_setclass" >/dev/null
median_time() { awk -F, -v name="$1" '$1 ~ name"$" { print $4 * 1000 }' "$work/times.csv"; }
median_memory() {
    for _ in $(seq 15); do /usr/bin/time -f %M "$qt_bin/$1" 2>&1 >/dev/null | tail -n 1; done | sort -n | sed -n 8p
}
bare_time=$(median_time startup_bare)
controls_time=$(median_time startup_controls)
own_time=$(median_time startup_setclass)
bare_memory=$(median_memory startup_bare)
controls_memory=$(median_memory startup_controls)
own_memory=$(median_memory startup_setclass)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf 'bare window:          %6.1f ms  %6d KiB\n' "$bare_time" "$bare_memory"
printf 'window with controls: %6.1f ms  %6d KiB\n' "$controls_time" "$controls_memory"
printf 'setclass:             %6.1f ms  %6d KiB\n' "$own_time" "$own_memory"
echo "start-up against the bare window:          $(ratio "$own_time" "$bare_time") x   (target at most 1.10)"
echo "peak memory against the bare window:       $(ratio "$own_memory" "$bare_memory") x   (target at most 1.05)"
echo "start-up against the window with controls: $(ratio "$own_time" "$controls_time") x"
echo "peak memory against the window with controls: $(ratio "$own_memory" "$controls_memory") x"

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
source tests/win32/i386.sh
if i386_runs; then
    ensure_wine32
    echo "-- the 32-bit build"
    workflow bench-win32 >/dev/null
    bench/win32/wine-figures.sh build/bench-win32/bin
else
    echo "-- the 32-bit build skipped: $i386_reason"
fi

echo
echo "== the page in a web browser: navigation to the first activation, and what it transfers"
echo "   (against the same twenty controls written by hand in HTML, in headless Chromium)"
ensure_packages "${WEB_TEST_PACKAGES[@]}"
ensure_npm
npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts >/dev/null
./web.sh >/dev/null
node bench/web/startup.mjs build/web 15
