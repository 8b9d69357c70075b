#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the Windows icon from dist/setclass.svg: each size rendered from the vector
# drawing, so that the small ones stay sharp, gathered into one .ico. The result is
# kept in the sources, so that building for Windows needs neither tool.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages librsvg2-bin imagemagick

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(16 20 24 32 40 48 64 256)
pictures=()
for size in "${sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" dist/setclass.svg -o "$work/$size.png"
    pictures+=("$work/$size.png")
done
convert "${pictures[@]}" forms/win32/setclass.ico
echo forms/win32/setclass.ico
