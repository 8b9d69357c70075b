#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Qt start-up figures of one platform, for bench.sh: the program's start, from
# launch to its window active with its set objects made, against the same window
# written by hand, a window with one control of each kind and a bare window, run in
# turn, run after run. First the instructions that callgrind counts to the first
# activation, which the machine's load does not move; then the time and the peak
# resident memory of the whole process.
#   bench/qt/qt-figures.sh FOLDER offscreen|xcb [RUNS] [PAIRS]
# On xcb the programs run on an X server of their own with a window manager that
# frames their windows, as on a Linux desktop.
set -euo pipefail
bin=$1
platform=$2
runs=${3:-31}
pairs=${4:-5}
here=$(dirname "$0")
source "$here/../../tests/smoke-common.sh"
work=$(mktemp -d)
server=
manager=
trap 'kill $manager $server 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work"

if [ "$platform" = xcb ]; then
    unset QT_QPA_PLATFORM
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    server=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    openbox >"$work/manager.log" 2>&1 &
    manager=$!
    wait_for_window_manager
else
    export QT_QPA_PLATFORM=offscreen
fi

programs=(startup_bare startup_controls startup_handwritten startup_setclass)
source "$here/../startup-figures.sh"

# Appends one start's count of instructions to the program's file; a run that has
# not ended in two minutes is stopped and tried again, and said.
count() {
    local try
    for try in 1 2 3; do
        if timeout 120 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin/$1" >"$work/callgrind" 2>&1; then
            sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/callgrind" >>"$work/$1.instructions"
            return 0
        fi
        echo "$1 under callgrind did not end on its own (try $try): stopped"
    done
    return 1
}
for _ in $(seq "$pairs"); do
    for program in "${programs[@]}"; do
        count "$program"
    done
done
instruction_figures "$work"
echo "(instructions to the first activation, callgrind, $pairs runs each in turn)"

# Appends "milliseconds KiB" of one run to the program's file.
measure() {
    local start=$EPOCHREALTIME end
    timeout 60 /usr/bin/time -f %M -o "$work/memory" "$bin/$1" >/dev/null 2>&1 ||
        { echo "$1 did not start and end on its own"; return 1; }
    end=$EPOCHREALTIME
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", (b - a) * 1000 }') $(tail -n 1 "$work/memory")" \
        >>"$work/$1.runs"
}
for program in "${programs[@]}"; do
    measure "$program"
    rm "$work/$program.runs"
done
for _ in $(seq "$runs"); do
    for program in "${programs[@]}"; do
        measure "$program"
    done
done
startup_figures "$work"
echo "(wall time and peak memory of the whole process, medians of $runs runs each in turn)"
