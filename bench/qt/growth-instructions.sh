#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The memo's growth over 2,000 clicks on "Наследник" in instructions, which the
# machine's load does not move: the last 200 clicks against the first 200, and the same
# for the floor's appends of the same lines to a plain text edit, counted by callgrind
# in two runs side by side, one counting the clicks, the other the appends.
#   bench/qt/growth-instructions.sh FOLDER     the folder of bench_report
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
for kind in clicks appends; do
    mkdir "$work/$kind"
    timeout 1800 valgrind --tool=callgrind --collect-atstart=no --instr-atstart=no \
        --callgrind-out-file="$work/$kind/out" "$bin/bench_report" --count-growth="$kind" \
        >"$work/$kind/log" 2>&1 &
done
failed=no
wait %1 || failed=yes
wait %2 || failed=yes
if [ "$failed" = yes ]; then
    echo "growth in instructions: a run under callgrind failed:"
    tail -n 5 "$work"/*/log
    exit 1
fi
# Each dump's file says at which point it was taken and its total.
total() {
    local dumps
    # The first dump of that point; grep reads every file to the end, so none is cut off.
    dumps=$(grep -l "^desc: Trigger: Client Request: $2\$" "$work/$1"/out.*)
    sed -n 's/^summary: //p' "${dumps%%$'\n'*}"
}
figure() {
    local first last
    first=$(total "$1" first)
    last=$(total "$1" last)
    echo "$first $last"
}
read -r click_first click_last < <(figure clicks)
read -r floor_first floor_last < <(figure appends)
awk -v cf="$click_first" -v cl="$click_last" -v ff="$floor_first" -v fl="$floor_last" 'BEGIN {
    printf "growth in instructions, %s\n", "last 200 steps against the first 200:"
    printf "  Наследник clicks:   first 200 %.2f M, last 200 %.2f M each: %.3f x\n", cf / 2e8, cl / 2e8, cl / cf
    printf "  the floor'"'"'s appends: first 200 %.2f M, last 200 %.2f M each: %.3f x\n", ff / 2e8, fl / 2e8, fl / ff
    r = (cl / cf) / (fl / ff)
    printf "growth against the floor'"'"'s growth, instructions: %.3f x (target at most 1.10)%s\n", r, (r > 1.1 ? "  MISSED" : "") }'
sed -n 's/^\([0-9]* memo lines\)$/(\1 after the clicks)/p' "$work/clicks/log"
