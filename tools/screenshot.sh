#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the real window after "Выполнить" in the default mode into docs/window.png,
# with its frame: on a private X server under the openbox window manager, as the
# Windows picture is taken under Wine with the frame Wine draws.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
source tools/lib/presets.sh
ensure_packages "${BUILD_PACKAGES[@]}" xvfb openbox x11-utils
workflow screenshot
source tests/smoke-common.sh

work=$(mktemp -d)
trap 'kill ${window_manager:-} ${server:-} 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# Qt wants a private runtime folder; this session's is its own.
export XDG_RUNTIME_DIR=$work
start_window_manager "$work/openbox.log" || exit 1
mkdir -p docs
QT_QPA_PLATFORM=xcb build/screenshot/tools/qt/setclass_screenshot docs/window.png
echo "docs/window.png"
