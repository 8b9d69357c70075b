#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one Windows program under Wine and returns its exit status, for CTest. It
# uses the X server in DISPLAY and the Wine prefix in WINEPREFIX when they are set,
# as the test command sets them once for all the suites; else it makes its own, as
# it does for another DPI than the shared prefix's (SETCLASS_WINE_DPI).
set -uo pipefail
source "$(dirname "$0")/wine.sh"
if [ -z "${DISPLAY:-}" ]; then
    start_xvfb || exit 1
fi
if [ -z "${WINEPREFIX:-}" ] || [ -n "${SETCLASS_WINE_DPI:-}" ]; then
    make_prefix unmanaged || exit 1
fi
wine "$@"
