#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and runs the whole test suite: with warnings as errors against
# Qt 6, again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer,
# once more against Qt 5.15, and then fuzzes the number conversion for 30 seconds.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
suite() {
    local name=$1
    echo "== $name"
    cmake --preset "$name" >/dev/null
    cmake --build --preset "$name" -j "$jobs"
    ctest --preset "$name"
}

suite test
suite sanitize
suite qt5

echo "== fuzz"
./fuzz.sh 30
