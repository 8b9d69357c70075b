#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program for a web browser with Debian's emscripten: build/web/ then
# holds the page (setclass.html), its style, its script and its module. With
# --serve, serves that folder on this machine and prints the address to open.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
source tools/source-date.sh
ensure_packages "${WEB_PACKAGES[@]}"
source tools/presets.sh
source tools/emscripten.sh

echo "== web"
workflow web
ls -l build/web/setclass.html build/web/setclass.js build/web/setclass.wasm

if [ "${1:-}" = "--serve" ]; then
    port=${PORT:-8000}
    echo "Open http://localhost:$port/setclass.html (Ctrl+C ends the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
