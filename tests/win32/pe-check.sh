#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a Windows executable's file: its format (pei-i386 for 32-bit Windows,
# pei-x86-64 for 64-bit), the GUI subsystem, and that every DLL it imports is one
# of the system's own, so that the one file runs on a bare Windows.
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
echo "$(basename "$program"): $format, imports $(echo $imports)"
exit $fail
