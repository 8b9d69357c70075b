#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every shell script of the tree passes Debian's shellcheck, the notes and style hints
# too; a warning kept says why in a directive where it stands. The scripts are those git
# tracks that end in .sh or start with a shell's #! line (outside git: the same found in
# the tree, builds and node_modules left out). Sourced files name their shell in a
# directive; .shellcheckrc at the top says how the scripts find each other.
#     tests/shellcheck.sh SOURCE-DIR
set -euo pipefail
cd "$1"
command -v shellcheck >/dev/null || { echo "shellcheck is missing: skipped"; exit 77; }
if git rev-parse --show-toplevel >/dev/null 2>&1; then
    candidates=$(git ls-files)
else
    candidates=$(find . -path ./build -prune -o -name node_modules -prune -o -type f -print | sed 's|^\./||')
fi
scripts=()
while IFS= read -r file; do
    [ -f "$file" ] || continue
    case $file in
    *.sh) scripts+=("$file") ;;
    *)
        first=$(sed -n 1p "$file" 2>/dev/null | tr -d '\0')
        [[ $first =~ ^\#!.*(/|[[:space:]])(ba)?sh([[:space:]]|$) ]] && scripts+=("$file")
        ;;
    esac
done <<<"$candidates"
[ ${#scripts[@]} -gt 0 ] || { echo "no shell script found in $1"; exit 1; }
status=0
shellcheck --format=gcc "${scripts[@]}" || status=$?
if [ "$status" -ne 0 ]; then
    echo "shellcheck: the scripts above need mending (or a directive saying why a warning stays)"
    exit 1
fi
echo "shellcheck: ${#scripts[@]} scripts clean"
