#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a blind user hears on each port, with Orca: the Qt 6 and Qt 5.15 builds, and the
# page in Chromium and in Firefox ESR. Each target runs the same rows in an Orca of its
# own, on an X server of its own; a target that cannot run here says why and is
# skipped, never passed. The two Qt builds run side by side where the machine has the
# cores for both, else one after the other, with every question of a text asked of their
# edits; the browsers one after the other. An empty argument (a build that failed) skips
# its targets, saying so.
#     all.sh QT6-EXECUTABLE QT5-EXECUTABLE PAGE-FOLDER
set -uo pipefail
# What the reader needs, and the Russian locale it speaks in, installed where missing.
source "$(dirname "$0")/../../tools/lib/packages.sh"
ensure_packages "${READER_TEST_PACKAGES[@]}" || exit 1
ensure_locale ru_RU.UTF-8 || exit 1
reader="$(dirname "$0")/reader.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()

# Runs one target into its own report; its status goes into the report's last line.
target() {
    local status=0
    if [ -z "$3" ]; then
        echo "skipped: its build failed, so there is nothing to read" >"$work/$1"
        status=77
    else
        python3 -u "$reader" "$2" "$3" >"$work/$1" 2>&1 || status=$?
    fi
    echo "$status" >>"$work/$1"
}

report() {
    local name=$1 passed=${2:-every row spoken} status reason
    echo "== screen reader, $name"
    status=$(tail -n 1 "$work/$name")
    sed '$d' "$work/$name"
    case $status in
        0) echo "== screen reader, $name: $passed" ;;
        77)
            reason=$(sed -n 's/^skipped: //p' "$work/$name" | tail -n 1)
            echo "== screen reader, $name: skipped: ${reason:-the reason is above}"
            ;;
        *) echo "== screen reader, $name: FAILED"; failed+=("$name") ;;
    esac
}

# Every question of a text asked of the Qt edits, each with a deadline, with no reader.
queries() {
    local status=0
    if [ -z "$2" ]; then
        echo "skipped: its build failed, so there is nothing to ask" >"$work/$1"
        status=77
    else
        "$(dirname "$0")/text-queries.py" "$2" >"$work/$1" 2>&1 || status=$?
    fi
    echo "$status" >>"$work/$1"
}

# Each Qt target starts an X server, a window manager, Orca, speech and the program at
# once, and waits for each within seconds: two cores a target. On fewer than four, side
# by side, one of them missed its window manager's start.
if [ "$(nproc)" -ge 4 ]; then
    target "Qt 6" qt "$1" &
    qt6=$!
    target "Qt 5.15" qt "$2" &
    qt5=$!
    queries "Qt 6 text" "$1" &
    qt6text=$!
    queries "Qt 5.15 text" "$2" &
    qt5text=$!
    wait "$qt6" "$qt5" "$qt6text" "$qt5text"
else
    target "Qt 6" qt "$1"
    target "Qt 5.15" qt "$2"
    queries "Qt 6 text" "$1"
    queries "Qt 5.15 text" "$2"
fi
report "Qt 6 text" "every question answered"
report "Qt 5.15 text" "every question answered"
report "Qt 6"
report "Qt 5.15"
target Chromium chromium "$3"
report Chromium
target "Firefox ESR" firefox "$3"
report "Firefox ESR"
if [ ${#failed[@]} -gt 0 ]; then
    echo "== screen reader: rows not spoken on ${failed[*]}"
    exit 1
fi
