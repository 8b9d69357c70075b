#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a second executable carries the program's own resources: the icon that
# Windows and Wine draw in its caption, its manifest and its version information,
# read back from both files by windres, are the same, and there is an icon among
# them. The README's Windows pictures are taken of the screenshot renderer: without
# the icon, Wine would draw its own default in the caption. Usage:
# same-resources.sh PROGRAM OTHER WINDRES
set -euo pipefail
program=$1
other=$2
windres=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$windres" -J coff -O rc -i "$program" -o "$work/program.rc"
"$windres" -J coff -O rc -i "$other" -o "$work/other.rc"
fail=0
grep -q 'RT_GROUP_ICON' "$work/program.rc" || { echo "expected an icon in $(basename "$program")"; fail=1; }
if ! cmp -s "$work/program.rc" "$work/other.rc"; then
    echo "$(basename "$other") does not carry the resources of $(basename "$program"):"
    # Which kinds of resource each has, as windres names them.
    diff <(grep '^/\* Type:' "$work/program.rc") <(grep '^/\* Type:' "$work/other.rc") || true
    fail=1
fi
exit $fail
