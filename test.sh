#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and runs the whole test suite: with warnings as errors against
# Qt 6, again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer,
# once more against Qt 5.15, and then fuzzes the number conversion for 30 seconds;
# last, builds for Windows, checks both executables' files, and runs the behaviour
# suite, the tables and the smoke test against the 64-bit Win32 build under Wine, and
# against the 32-bit one where the kernel runs i386 programs (else says it skipped them);
# at the end, builds for a web browser and runs the behaviour suite and the tables in
# headless Chromium, and the page's own tests in Chromium, Firefox ESR and WebKitGTK: a
# user's visit, its accessible names, the link that starts it again, a start that fails,
# a visit without the server, what an accessibility engine finds, what a browser's user
# meets beyond the window, and the page on a phone; then walks the window with a real
# screen reader, Orca, on the Qt 6 and Qt 5.15 builds and on the page in Chromium and
# Firefox ESR, and checks what it speaks; last, builds what ships twice from the last
# commit and checks that both builds give the same bytes.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${WINDOWS_TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" "${READER_TEST_PACKAGES[@]}"

source tools/presets.sh

# Each suite is a workflow preset: configure, build, test.
suite() {
    echo "== $1"
    workflow "$1"
}

suite test
suite sanitize
suite qt5

echo "== fuzz"
./fuzz.sh 30

echo "== windows"
./windows.sh
tests/win32/pe-check.sh build/windows/win32/setclass.exe pei-i386 i686-w64-mingw32-objdump
tests/win32/pe-check.sh build/windows/win64/setclass.exe pei-x86-64 x86_64-w64-mingw32-objdump
# One X server and one fresh Wine prefix for all the suites: a prefix takes a while to make.
(
    source tests/win32/wine.sh
    start_xvfb
    make_prefix unmanaged
    suite win64-test
)
# The 32-bit build runs the same under Debian's 32-bit Wine, where the kernel runs i386
# programs; where it does not, this step is skipped and says why.
source tests/win32/i386.sh
if i386_runs; then
    ensure_wine32
    (
        source tests/win32/wine.sh
        start_xvfb
        make_prefix unmanaged
        suite win32-test
    )
else
    echo "== win32-test skipped: $i386_reason"
fi

echo "== web"
# puppeteer-core at the version the lock file pins, driving Debian's chromium.
ensure_npm
npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts >/dev/null
(
    source tools/emscripten.sh
    suite web-test
)

# What a blind user hears, over the builds above.
echo "== screen reader"
tests/reader/all.sh build/test/src/setclass build/qt5/src/setclass build/web-test/src

# Last, what ships, built twice from the last commit in two fresh clones: the same bytes.
echo "== reproducible"
status=0
tests/package/reproducible.sh || status=$?
if [ "$status" -eq 77 ]; then
    echo "== reproducible skipped (the reason is above)"
elif [ "$status" -ne 0 ]; then
    exit "$status"
fi
