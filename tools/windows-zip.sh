#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the two Windows executables, a read-me and the licence into one zip:
#   setclass-VERSION-windows/{win32,win64}/setclass.exe, README.txt, LICENSE.txt
# Usage: windows-zip.sh VERSION WIN32_EXE WIN64_EXE OUT_FOLDER
# The same files give the same zip, byte for byte: its entries in one order, each with
# the last commit's time (SOURCE_DATE_EPOCH) in UTC and the same permissions, and no
# owner or extra time stamps.
set -euo pipefail
source "$(dirname "$0")/lib/source-date.sh"
[ $# -eq 4 ] || { echo "usage: $0 VERSION WIN32_EXE WIN64_EXE OUT_FOLDER" >&2; exit 2; }
version=$1
win32=$(realpath "$2")
win64=$(realpath "$3")
out=$(realpath -m "$4")
source_dir=$(cd "$(dirname "$0")/.." && pwd)

name=setclass-$version-windows
zip=$out/$name.zip
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/win32" "$stage/$name/win64" "$out"
cp "$win32" "$stage/$name/win32/setclass.exe"
cp "$win64" "$stage/$name/win64/setclass.exe"
# Notepad on older Windows shows a text file as UTF-8 only after a byte-order mark,
# and breaks its lines only at CRLF.
windows_text() {
    printf '\xef\xbb\xbf'
    sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$1"
}
windows_text "$source_dir/dist/windows/README.txt" >"$stage/$name/README.txt"
windows_text "$source_dir/LICENSE" >"$stage/$name/LICENSE.txt"
rm -f "$zip"
find "$stage/$name" \( -type d -o -name '*.exe' \) -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
find "$stage/$name" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
(cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC ZIPOPT='' zip -q -X -6 -@ "$zip")
echo "Zip for Windows (the 32-bit and the 64-bit setclass.exe, README.txt, LICENSE.txt): $zip"
