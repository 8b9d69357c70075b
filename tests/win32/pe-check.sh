#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a Windows executable's file: its format (pei-i386 for 32-bit Windows,
# pei-x86-64 for 64-bit), the GUI subsystem, and that every DLL it imports is one
# of the system's own, so that the one file runs on a bare Windows; that its header
# asks for no newer Windows than XP (5.1) for 32-bit and XP x64 (5.2) for 64-bit,
# that its manifest asks to run as its user (asInvoker), and that every function it
# imports is a row of imports.txt that the oldest of
# those Windows has. Wine has every function on every version it plays, so only
# this check sees an import that a real Windows XP would refuse to start with.
set -euo pipefail
program=$1
format=$2
objdump=${3:-objdump}
headers=$("$objdump" -p "$program")
fail=0
grep -q "file format $format\$" <<<"$headers" || { echo "expected file format $format"; fail=1; }
grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]+\(Windows GUI\)' <<<"$headers" || { echo "expected the Windows GUI subsystem"; fail=1; }
system='^(KERNEL32|USER32|GDI32|COMCTL32|COMDLG32|ADVAPI32|SHELL32|OLE32|OLEAUT32|OLEACC|UXTHEME|msvcrt)\.dll$'
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ -n "$imports" ] || { echo "expected an import table"; fail=1; }
while read -r dll; do
    [ -z "$dll" ] && continue
    grep -Eiq "$system" <<<"$dll" || { echo "imports $dll, which is not a system DLL"; fail=1; }
done <<<"$imports"

if [ "$format" = pei-i386 ]; then
    oldest=5.1
    known='2000|XP'
else
    oldest=5.2
    known='2000|XP|XP-x64'
fi
for field in OSystem Subsystem; do
    version=$(awk -v major="Major${field}Version" -v minor="Minor${field}Version" \
        '$1 == major { a = $2 } $1 == minor { b = $2 } END { print a "." b }' <<<"$headers")
    awk -v v="$version" -v o="$oldest" 'BEGIN { split(v, a, "."); split(o, b, ".");
        exit !(a[1] + 0 < b[1] + 0 || (a[1] + 0 == b[1] + 0 && a[2] + 0 <= b[2] + 0)) }' ||
        { echo "the header's $field version is $version, newer than $oldest"; fail=1; }
done

# The manifest asks to run as the user who started it: without it, Vista and later
# would run the 32-bit program with its file and registry writes redirected.
grep -aq 'requestedExecutionLevel level="asInvoker" uiAccess="false"' "$program" ||
    { echo "expected the manifest to ask for requestedExecutionLevel asInvoker"; fail=1; }

# Each imported function, as DLL and name; then each looked up in the table.
table=$(dirname "$0")/imports.txt
functions=$(awk '/^\tDLL Name:/ { dll = toupper($3); next }
    /^$/ { dll = "" }
    dll != "" && /^\t[0-9a-f]+\t +[0-9]+  / { print dll, $3 }' <<<"$headers" | sort -u)
[ -n "$functions" ] || { echo "expected imported functions"; fail=1; }
while read -r dll function; do
    [ -z "$dll" ] && continue
    row=$(awk -v d="$dll" -v f="$function" '!/^#/ && toupper($1) == d && $2 == f' "$table")
    if [ -z "$row" ]; then
        echo "imports $dll!$function, which imports.txt does not list"
        fail=1
    elif [ "$(awk '{ print $4 }' <<<"$row")" = run-time ]; then
        echo "imports $dll!$function, which must be loaded at run time"
        fail=1
    elif ! grep -Eqx "$known" <<<"$(awk '{ print $3 }' <<<"$row")"; then
        echo "imports $dll!$function, first in Windows $(awk '{ print $3 }' <<<"$row"): newer than this build's oldest Windows"
        fail=1
    fi
done <<<"$functions"
echo "$(basename "$program"): $format, Windows $oldest and later, imports ${imports//$'\n'/ } ($(wc -l <<<"$functions") functions checked against imports.txt)"
exit $fail
