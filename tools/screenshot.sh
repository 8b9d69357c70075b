#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the real window after "Выполнить" in the default mode into docs/window.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tools/presets.sh
ensure_packages "${BUILD_PACKAGES[@]}"
workflow screenshot

# Qt wants a private runtime folder; a session without one gets a fresh one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
fi
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/screenshot/tools/qt/setclass_screenshot docs/window.png
echo "docs/window.png"
