#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the text-to-integer conversion for the given number of seconds (60 unless
# told), checking every input against an independent oracle.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
source tools/lib/packages.sh
source tools/lib/presets.sh
ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
workflow fuzz


# New inputs and any crashing input go to scratch folders: the committed seeds stay as they are.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/artifacts"
cp fuzz/corpus/* "$work/corpus"
status=0
build/fuzz/fuzz/fuzz_StrToInt -max_total_time="$seconds" -max_len=96 -timeout=5 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/log"
    for input in "$work"/artifacts/*; do
        [ -e "$input" ] && { echo "failing input:"; od -c -N 160 "$input"; }
    done
    echo "fuzzing found a fault"
    exit 1
fi
grep -E '^stat::number_of_executed_units' "$work/log" || true
echo "fuzzing: no fault in $seconds s"
