#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program for Windows with Debian's MinGW-w64 and puts both executables
# in one folder: build/windows/win32/setclass.exe for 32-bit Windows and
# build/windows/win64/setclass.exe for 64-bit Windows. Each is one file, statically
# linked, that needs nothing but Windows.
set -euo pipefail
cd "$(dirname "$0")"
source tools/lib/packages.sh
source tools/lib/source-date.sh
source tools/lib/presets.sh
ensure_packages "${WINDOWS_PACKAGES[@]}"
for name in win32 win64; do
    echo "== $name"
    workflow "$name"
done
ls -l build/windows/win32/setclass.exe build/windows/win64/setclass.exe
