#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The figures of one Windows build under Wine, for bench.sh: the program's start,
# from launch to its window shown, active and painted, against the same window written
# by hand, a window with one control of each kind and a bare window, all four built by
# the same toolchain and run in turn, run after run: first the instructions of the
# whole process that callgrind counts, which the machine's load does not move, then
# the time and the peak resident memory; then the report on the real window and its
# growth.
#   bench/win32/wine-figures.sh FOLDER [RUNS [PAIRS]]         the folder of the build's
#                                                             executables
#   bench/win32/wine-figures.sh --start FOLDER [RUNS [PAIRS]] the start-up figures alone
#                                                             (the report's growth takes
#                                                             minutes)
set -euo pipefail
report=yes
if [ "${1:-}" = --start ]; then
    report=no
    shift
fi
bin=$1
runs=${2:-21}
pairs=${3:-3}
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
source "$(dirname "$0")/../startup-figures.sh"
# Whether the process of that number still runs under callgrind.
under_callgrind() {
    [[ $(readlink "/proc/$1/exe" 2>/dev/null) == *callgrind* ]]
}
# Appends the instructions of one start to the program's file: the program's own
# process alone, never Wine's helpers nor any process it starts. Wine's loader becomes
# the program in the same process, which callgrind follows into it (--trace-children);
# every other process writes a log of its own, by its number, which is not counted.
# The desktop's explorer.exe, which Wine starts for the first window and which, like
# the Wine server, every program has alike, is not run under callgrind: there it would
# take minutes to come up while the program waits for it. A run that has not ended in
# five minutes is stopped and tried again, and said.
count() {
    local try log logs ended main counts
    for try in 1 2 3; do
        logs=$(mktemp -d "$wine_work/callgrind.$1.XXXXXX")
        # The shell's own number is the program's: exec keeps it, through valgrind too.
        # shellcheck disable=SC2016 # the inner shell expands its own $$ and arguments
        if timeout -k 10 300 bash -c 'echo $$ >"$1/main"; exec valgrind --tool=callgrind \
                --callgrind-out-file=/dev/null --log-file="$1/%p" --trace-children=yes \
                --trace-children-skip-by-arg="*explorer.exe*" "$2" "$3"' _ "$logs" "$loader" "$bin/$1.exe" \
            >/dev/null 2>&1; then
            # The others are waited for, a minute at most, so that none still runs
            # beside the next start. A process that went on to start the skipped
            # explorer.exe leaves a log with no count: it is no longer under callgrind.
            for _ in $(seq 600); do
                ended=yes
                for log in "$logs"/[0-9]*; do
                    grep -aq 'Collected :' "$log" || ! under_callgrind "${log##*/}" || ended=no
                done
                [ "$ended" = yes ] && break
                sleep 0.1
            done
            main=$(cat "$logs/main")
            counts=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$logs/$main")
            if [ -z "$counts" ] || [ "$(wc -l <<<"$counts")" -ne 1 ]; then
                echo "$1.exe under callgrind: expected one count in its own process's log, got: $counts"
                return 1
            fi
            # The count, then how many other processes left a log.
            echo "$counts $(($(find "$logs" -name '[0-9]*' | wc -l) - 1))" >>"$wine_work/$1.instructions"
            return 0
        fi
        echo "$1.exe under callgrind did not end on its own (try $try): stopped"
    done
    return 1
}
# A first run of each, not kept, starts Wine's own services for the session, outside
# callgrind, as a desktop session has them running already.
for program in "${programs[@]}"; do
    measure "$program"
    rm "$wine_work/$program.runs"
done
if command -v valgrind >/dev/null; then
    counted=yes
    for _ in $(seq "$pairs"); do
        for program in "${programs[@]}"; do
            count "$program" || counted=no
        done
        [ "$counted" = yes ] || break
    done
    if [ "$counted" = yes ]; then
        instruction_figures "$wine_work"
        echo "(instructions of the program's own process alone, Wine's helpers and any process it starts left out, callgrind, $pairs runs each in turn; other processes beside it: $(awk '{ n += $2 } END { print n + 0 }' "$wine_work"/*.instructions) in all)"
    else
        echo "instructions not counted: a start under callgrind did not end in three tries"
    fi
else
    echo "instructions not counted: valgrind is not installed"
fi

for _ in $(seq "$runs"); do
    for program in "${programs[@]}"; do
        measure "$program"
    done
done
startup_figures "$wine_work"
echo "(wall time and peak memory of the whole process, medians of $runs runs each in turn)"
[ "$report" = yes ] || exit 0
echo
timeout 3600 wine "$bin/bench_report.exe" || true
