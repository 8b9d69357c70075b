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

# Prints the instructions of one start of PROGRAM in its own process alone. Both Qt
# builds fork at start to launch a session bus where none is given, and callgrind
# would write that child's count too, a copy of the parent's at the fork: each process
# writes a log of its own, and only the log of the process that callgrind started is
# read. Prints the count and how many other processes left a log. A run that has not
# ended in two minutes is stopped and tried again, and said.
#   own_instructions PROGRAM
own_instructions() {
    local try logs main counts
    for try in 1 2 3; do
        logs=$(mktemp -d "$work/callgrind.$1.XXXXXX")
        # The shell's own number is the program's: exec keeps it, through valgrind too.
        # shellcheck disable=SC2016 # the inner shell expands its own $$ and arguments
        if timeout 120 bash -c 'echo $$ >"$1/main"; exec valgrind --tool=callgrind --callgrind-out-file=/dev/null \
                --log-file="$1/%p" "$2"' _ "$logs" "$bin/$1" >/dev/null 2>&1; then
            main=$(cat "$logs/main")
            counts=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$logs/$main")
            if [ "$(wc -l <<<"$counts")" -ne 1 ] || [ -z "$counts" ]; then
                echo "$1 under callgrind: expected one count in its own log, got: $counts" >&2
                return 1
            fi
            echo "$counts $(($(find "$logs" -mindepth 1 -maxdepth 1 | wc -l) - 2))"
            return 0
        fi
        echo "$1 under callgrind did not end on its own (try $try): stopped" >&2
    done
    return 1
}
count() {
    own_instructions "$1" >>"$work/$1.instructions"
}

# The counting's own check, before the figures: the program's start where it forks (no
# session bus) and where it cannot (a session bus's address given), which must agree
# within half a per cent, else the figures would count some other process. The address
# given is one where no bus answers, so that the start does the same work but the fork;
# a start with a bus that answers, one with no services to start, is shown beside it:
# there the program talks to the bus, work of its own that the other two do not do.
mkdir "$work/session"
cat >"$work/session/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/session/bus</listen>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
read -r forked forks < <(unset DBUS_SESSION_BUS_ADDRESS; own_instructions startup_setclass)
# Not in the runtime folder, where the bus library would look for a bus unasked.
read -r given others < <(export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session/none"; own_instructions startup_setclass)
if [ "$forks" -eq 0 ]; then
    echo "counting check SKIPPED: the start with no session bus did not fork here (the bus library tried no launcher: no X display)"
elif [ "$others" -ne 0 ]; then
    echo "COUNTING FAILED: the start with a session bus's address given left $others other processes' logs"; exit 1
else
    awk -v a="$forked" -v b="$given" -v n="$forks" 'BEGIN {
        d = (a > b ? a - b : b - a) / b
        printf "counting checked: the start with no session bus, which forks (%d process more), %.2f M; " \
               "with a bus'"'"'s address given, %.2f M; %.2f %% apart (at most 0.5)\n", n, a / 1e6, b / 1e6, d * 100
        exit d > 0.005 }' ||
        { echo "COUNTING FAILED: the two starts disagree, the figures would count another process"; exit 1; }
    if command -v dbus-daemon >/dev/null; then
        dbus-daemon --config-file="$work/session/bus.conf" --nofork --nopidfile >"$work/session/bus.log" 2>&1 &
        bus=$!
        for _ in $(seq 100); do [ -S "$work/session/bus" ] && break; sleep 0.1; done
        if [ -S "$work/session/bus" ]; then
            read -r answered _ < <(export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session/bus"; own_instructions startup_setclass)
            awk -v a="$answered" -v b="$given" 'BEGIN {
                printf "  with a bus that answers, %.2f M, %.2f %% more: the program'"'"'s own talk with the bus\n", a / 1e6, (a / b - 1) * 100 }'
        fi
        kill "$bus"
        wait "$bus" 2>/dev/null || true
    fi
fi
# The figures themselves where no session bus is given, as on a desktop without one.
unset DBUS_SESSION_BUS_ADDRESS

for _ in $(seq "$pairs"); do
    for program in "${programs[@]}"; do
        count "$program"
    done
done
instruction_figures "$work"
echo "(instructions to the first activation in the program's own process alone, callgrind, $pairs runs each in turn)"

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
