#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program for a web browser with Debian's emscripten: build/web/ then
# holds the page (setclass.html), its style, its scripts, its module, its manifest,
# icons and worker for use offline. With --serve, serves that folder on this machine
# and prints the address to open.
set -euo pipefail
cd "$(dirname "$0")"
source tools/lib/packages.sh
source tools/lib/source-date.sh
ensure_packages "${WEB_PACKAGES[@]}"
source tools/lib/presets.sh
source tools/lib/emscripten.sh

echo "== web"
# Builds only what changed since the last run: nothing, the second time.
workflow web
ls -l build/web/setclass.html build/web/setclass.js build/web/setclass.wasm

if [ "${1:-}" = "--serve" ]; then
    # The page needs a web server: opened as a file, it cannot load its module.
    exec python3 tools/serve-page.py build/web "${PORT:-}"
fi
