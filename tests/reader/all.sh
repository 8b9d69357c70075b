#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a blind user hears on each port, with Orca: the Qt 6 and Qt 5.15 builds, and the
# page in Chromium and in Firefox ESR. Each target runs the same rows in an Orca of its
# own; a target that cannot run here says why and is skipped, never passed.
#     all.sh QT6-EXECUTABLE QT5-EXECUTABLE PAGE-FOLDER
set -uo pipefail
reader="$(dirname "$0")/reader.py"
targets=("Qt 6|qt|$1" "Qt 5.15|qt|$2" "Chromium|chromium|$3" "Firefox ESR|firefox|$3")
failed=()
for entry in "${targets[@]}"; do
    IFS='|' read -r name kind where <<<"$entry"
    echo "== screen reader, $name"
    status=0
    python3 -u "$reader" "$kind" "$where" || status=$?
    case $status in
        0) echo "== screen reader, $name: every row spoken" ;;
        77) echo "== screen reader, $name: skipped (the reason is above)" ;;
        *) echo "== screen reader, $name: FAILED"; failed+=("$name") ;;
    esac
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "== screen reader: rows not spoken on ${failed[*]}"
    exit 1
fi
