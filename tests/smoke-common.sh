# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the smoke tests of both window libraries: what starting the real program
# on an X server and judging its run have alike.

# Starts openbox (the one named, else the one on PATH), its output into the log named,
# and returns once it manages windows; else says so and fails, within 10 seconds. openbox
# names itself on the root window (_NET_SUPPORTING_WM_CHECK) as soon as it takes the
# screen, before it has loaded its theme and taken the windows already there: a window
# mapped in between stayed unmapped, under load, for as long as the smoke test waited.
# What it runs with --startup comes once it manages windows. Its id is window_manager.
start_window_manager() {
    local log=$1 manager=${2:-openbox}
    "$manager" --startup "touch '$log.ready'" >"$log" 2>&1 &
    window_manager=$!
    for _ in $(seq 200); do
        [ -e "$log.ready" ] && return 0
        kill -0 "$window_manager" 2>/dev/null || break
        sleep 0.05
    done
    echo "the window manager did not start within 10 s:"
    cat "$log"
    return 1
}

# Returns once a window manager has announced itself on the root window: for a manager
# started otherwise than by start_window_manager.
wait_for_window_manager() {
    for _ in $(seq 200); do
        grep -q "window id" <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" && return 0
        sleep 0.05
    done
}

# The frame at 85, 95 with 615 x 381, exit status 0, nothing said; ends the script.
smoke_verdict() {
    local geometry=$1 status=$2 out=$3 err=$4 fail=0
    echo "window frame: $geometry, exit status: $status"
    [ "$geometry" = "85 95 615 381" ] || { echo "expected the frame at 85 95, 615 x 381"; fail=1; }
    [ "$status" -eq 0 ] || { echo "expected exit status 0"; fail=1; }
    if [ -s "$out" ] || [ -s "$err" ]; then
        echo "expected no output, got:"; cat "$out" "$err"; fail=1
    fi
    exit $fail
}
