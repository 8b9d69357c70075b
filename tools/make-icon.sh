#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the program's pictures from dist/setclass.svg, each size rendered from the
# vector drawing so that the small ones stay sharp: the Windows icon, all sizes in
# one .ico, and the Linux icons, one PNG a size (installed into the icon theme and
# built into the program, where Qt may lack an SVG reader; 192 and 512 for the web
# page's manifest). The results are kept in the sources, so that building needs
# neither tool.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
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
for size in 16 24 32 48 64 128 192 256 512; do
    rsvg-convert -w "$size" -h "$size" dist/setclass.svg -o "dist/icons/setclass-$size.png"
    echo "dist/icons/setclass-$size.png"
done
