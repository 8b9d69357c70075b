#!/usr/bin/env bash
# Builds the program and runs the whole test suite twice: once with warnings as
# errors, once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

jobs=$(nproc)

echo "== plain build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSETCLASS_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure

echo "== sanitizer build"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSETCLASS_WERROR=ON -DSETCLASS_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure
