#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The figures of one Windows build under Wine, for bench.sh: the program's start,
# from launch to its window shown, active and painted, and its peak resident memory,
# against the same window written by hand, a window with one control of each kind and
# a bare window, all four built by the same toolchain and run in turn, run after run;
# then the report on the real window and its growth.
#   bench/win32/wine-figures.sh FOLDER [RUNS]         the folder of the build's executables
#   bench/win32/wine-figures.sh --start FOLDER [RUNS] the start-up figures alone (the
#                                                     report's growth takes minutes)
set -euo pipefail
report=yes
if [ "${1:-}" = --start ]; then
    report=no
    shift
fi
bin=$1
runs=${2:-21}
export LC_ALL=C
source "$(dirname "$0")/../../tests/win32/wine.sh"
start_xvfb
make_prefix unmanaged
# One Wine server for every run, as a session has: each start then pays for the
# program, not for bringing up Wine's own services. The server that made the prefix
# is ended first (it writes the registry as it goes), for a server that stays.
wineserver -k
wineserver -w
wineserver -p

programs=(startup_bare startup_controls startup_handwritten startup_setclass)
# Where Debian's 32-bit Wine is installed, its wine command starts every program through
# the 32-bit loader, which runs a 64-bit one in a process of its own that /usr/bin/time
# never sees: its memory, and a second start in its time. A 64-bit build is started by the
# 64-bit loader itself, as wine does where only that one is installed.
loader=wine
pe_offset=$(od -An -tu4 -j60 -N4 "$bin/startup_bare.exe" | tr -d ' ')
machine=$(od -An -tx2 -j$((pe_offset + 4)) -N2 "$bin/startup_bare.exe" | tr -d ' ')
if [ "$machine" = 8664 ] && [ -x /usr/lib/wine/wine64 ]; then
    loader=/usr/lib/wine/wine64
fi
# Appends "milliseconds KiB" of one run to the program's file.
measure() {
    local start=$EPOCHREALTIME end
    timeout 60 /usr/bin/time -f %M -o "$wine_work/memory" "$loader" "$bin/$1.exe" >/dev/null 2>&1 ||
        { echo "$1.exe did not start and end on its own"; return 1; }
    end=$EPOCHREALTIME
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }') $(tail -n 1 "$wine_work/memory")" \
        >>"$wine_work/$1.runs"
}
for program in "${programs[@]}"; do
    measure "$program"
    rm "$wine_work/$program.runs"
done
for _ in $(seq "$runs"); do
    for program in "${programs[@]}"; do
        measure "$program"
    done
done
source "$(dirname "$0")/../startup-figures.sh"
startup_figures "$wine_work"
echo "(medians of $runs runs each)"
[ "$report" = yes ] || exit 0
echo
timeout 3600 wine "$bin/bench_report.exe" || true
