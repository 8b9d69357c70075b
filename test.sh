#!/usr/bin/env bash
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
    shift
    echo "== $name"
    cmake -S . -B "build/$name" -DCMAKE_BUILD_TYPE=Debug -DSETCLASS_WERROR=ON "$@" >/dev/null
    cmake --build "build/$name" -j "$jobs"
    ctest --test-dir "build/$name" --output-on-failure
}

suite test
suite sanitize -DSETCLASS_SANITIZE=ON
suite qt5 -DSETCLASS_QT=Qt5

echo "== fuzz"
./fuzz.sh 30
