#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the page's window after "Выполнить" in the default mode into
# docs/window-web.png, with the frame the page draws, in headless Chromium: builds the
# page first (./web.sh), and installs the test tools' npm packages at the versions the
# lock file pins where they are not yet installed.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
ensure_packages "${WEB_PACKAGES[@]}" chromium
./web.sh >/dev/null
ensure_npm
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts >/dev/null
fi
mkdir -p docs
node tests/web/screenshot.mjs build/web docs/window-web.png
echo "docs/window-web.png"
