#!/usr/bin/env bash
# Started where no display can be opened, the program says so in one sentence and
# ends with status 1: no abort, no advice to reinstall.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
fail=0
check() {
    local what=$1
    shift
    local status=0
    env "$@" "$program" >"$work/out" 2>"$work/err" || status=$?
    echo "$what: status $status, said: $(cat "$work/err")"
    [ "$status" -eq 1 ] || { echo "  expected status 1"; fail=1; }
    [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "  expected one line"; fail=1; }
    grep -q "no display" "$work/err" || { echo "  expected it to name the missing display"; fail=1; }
    ! grep -qi "reinstall" "$work/err" || { echo "  no advice to reinstall"; fail=1; }
    [ ! -s "$work/out" ] || { echo "  expected nothing on standard output"; fail=1; }
}
check "no display set" -u DISPLAY
# A display that refuses: nothing listens on this one.
check "a display that refuses" DISPLAY=:987
exit $fail
