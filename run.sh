#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and starts it on the user's display.
#   ./run.sh          on Qt 6
#   ./run.sh --qt5    on Qt 5.15
set -euo pipefail
cd "$(dirname "$0")"
preset=release
packages=()
case ${1:-} in
"") ;;
--qt5) preset=release-qt5 packages=(qtbase5-dev) ;;
*) echo "usage: ./run.sh [--qt5]" >&2; exit 2 ;;
esac
# Checked first: building takes a while, and without a display it would be for nothing.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "There is no display to show the window on: start it from a desktop session. Without one, ./tools/screenshot.sh draws the window into docs/window.png, and ./test.sh runs every test on X servers of its own." >&2
    exit 1
fi
source tools/lib/packages.sh
source tools/lib/presets.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${packages[@]}"
workflow "$preset"

# Qt wants a private runtime folder; a session without one gets a fresh one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
fi
exec "build/$preset/src/setclass"
