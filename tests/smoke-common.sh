# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the smoke tests of both window libraries: what starting the real program
# on an X server and judging its run have alike.

# Returns once the window manager has announced itself on the root window.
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
