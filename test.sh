#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One command that says whether a change keeps every target the program ships on
# working: each suite in turn, from the desktop builds to the page, the screen reader
# and the packages (docs/testing.md says what each one checks).
# Every suite runs, whichever failed before it, unless it needs what failed (then it
# says so); the run ends with one table of what each suite passed, failed and skipped,
# each skip with its reason, and fails if anything failed.
set -uo pipefail
cd "$(dirname "$0")" || exit 1
source tools/lib/packages.sh
# Without its packages no suite can run: the one stop before the table.
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${WINDOWS_TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" "${READER_TEST_PACKAGES[@]}" ||
    { echo "the packages the suites need could not be installed: no suite ran"; exit 1; }

source tools/lib/presets.sh

# What each suite found, a file each in the order they ran: a first line "PASSED FAILED
# SKIPPED", then a line for each check that did not pass ("failed NAME", "skipped NAME:
# REASON").
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
rows=0
record() {
    local name=$1
    shift
    rows=$((rows + 1))
    printf '%s\n' "$@" >"$results/$(printf %02d "$rows") $name"
}

# A suite of ctest tests: its workflow preset (configure, build, test), counted from the
# JUnit file its test preset writes into its build folder. Where there is none, the
# configure or the build failed: the suite is one failure, and what needs its build
# is skipped, saying so.
built=" "
ctest_suite() {
    local name=$1 preset=$2 junit=build/$2/junit.xml status=0 counts passed failed skipped
    echo "== $name"
    rm -f "$junit"
    workflow "$preset" || status=$?
    if [ ! -s "$junit" ]; then
        record "$name" "0 1 0" "failed $preset: its configure or build step (status $status)"
        return
    fi
    built+="$preset "
    counts=$(python3 tools/lib/ctest-counts.py "$junit") || counts="0 1 0"$'\n'"failed $preset: its JUnit file could not be read"
    mapfile -t lines <<<"$counts"
    read -r passed failed skipped <<<"${lines[0]}"
    # ctest failing with every test passed: its own error, counted as one.
    if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
        lines[0]="$passed 1 $skipped"
        lines+=("failed $preset: ctest ended with status $status")
    fi
    record "$name" "${lines[@]}"
}

# A step that is one check: passed, failed, or skipped (status 77) with the reason its
# last line gives.
step() {
    local name=$1 status=0 log
    shift
    echo "== $name"
    log=$results/log
    "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    case $status in
    0) record "$name" "1 0 0" ;;
    77) record "$name" "0 0 1" "skipped $name: $(tail -n 1 "$log")" ;;
    *) record "$name" "0 1 0" "failed $name (status $status)" ;;
    esac
}

ctest_suite "Qt 6" test
ctest_suite sanitizers sanitize
ctest_suite "Qt 5.15" qt5
step fuzzing ./fuzz.sh 30

# Both executables, and their files.
echo "== Windows files"
status=0
./windows.sh || status=$?
if [ "$status" -eq 0 ]; then
    pe=0 pe_failed=()
    for check in "win32 pei-i386 i686" "win64 pei-x86-64 x86_64"; do
        read -r bits format tools <<<"$check"
        if tests/win32/pe-check.sh "build/windows/$bits/setclass.exe" "$format" "$tools-w64-mingw32-objdump"; then
            pe=$((pe + 1))
        else
            pe_failed+=("failed $bits/setclass.exe's file")
        fi
    done
    record "Windows files" "$((1 + pe)) ${#pe_failed[@]} 0" "${pe_failed[@]}"
else
    record "Windows files" "0 1 2" "failed ./windows.sh (status $status)" \
        "skipped both executables' files: they need the build, which failed"
fi
# One X server and one fresh Wine prefix for each Wine suite: a prefix takes a while to make.
wine_suite() {
    (
        source tests/win32/wine.sh
        if start_xvfb && make_prefix unmanaged; then
            ctest_suite "$1" "$2"
        else
            record "$1" "0 1 0" "failed $2: no X server or no Wine prefix to run it in"
        fi
    )
    rows=$((rows + 1))
}
wine_suite "Win64 (Wine)" win64-test
# The 32-bit build runs the same under Debian's 32-bit Wine, where the kernel runs i386
# programs; where it does not, this suite is skipped and says why.
source tests/win32/i386.sh
if ! i386_runs; then
    echo "== win32-test skipped: $i386_reason"
    record "Win32 (Wine)" "0 0 1" "skipped win32-test: $i386_reason"
elif ! ensure_wine32; then
    record "Win32 (Wine)" "0 1 0" "failed win32-test: Debian's 32-bit Wine could not be installed"
else
    wine_suite "Win32 (Wine)" win32-test
fi

# puppeteer-core at the version the lock file pins, driving Debian's chromium.
if ensure_npm && npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts >/dev/null; then
    (
        source tools/lib/emscripten.sh
        ctest_suite "web" web-test
        # The reader below needs to know the page was built.
        echo "$built" >"$results/built"
    )
    rows=$((rows + 1))
    built=$(cat "$results/built" 2>/dev/null || echo "$built")
else
    echo "== web"
    record web "0 1 0" "failed web-test: npm ci could not install the page's test tools"
fi

# What a blind user hears, over the builds above: a target whose build failed is
# skipped, saying so.
echo "== screen reader"
reader_args=()
for pair in "test:build/test/src/setclass" "qt5:build/qt5/src/setclass" "web-test:build/web-test/src"; do
    if [[ $built == *" ${pair%%:*} "* ]]; then
        reader_args+=("${pair#*:}")
    else
        reader_args+=("")
    fi
done
tests/reader/all.sh "${reader_args[@]}" 2>&1 | tee "$results/log"
reader_status=${PIPESTATUS[0]}
reader_passed=$(grep -cE '^== screen reader, .*: (every row spoken|every question answered)$' "$results/log")
reader_failed=$(grep -c '^== screen reader, .*: FAILED$' "$results/log")
mapfile -t reader_lines < <(sed -n -e 's/^== screen reader, \(.*\): FAILED$/failed \1/p' \
    -e 's/^== screen reader, \(.*\): skipped: /skipped \1: /p' "$results/log")
reader_skipped=$(grep -c '^skipped ' < <(printf '%s\n' "${reader_lines[@]}"))
if [ "$reader_status" -ne 0 ] && [ "$reader_failed" -eq 0 ]; then
    reader_failed=1
    reader_lines+=("failed tests/reader/all.sh (status $reader_status)")
fi
record "screen reader" "$reader_passed $reader_failed $reader_skipped" "${reader_lines[@]}"

# Every command the README and the docs give, as written, a row each, over the builds
# above where a row reuses one.
echo "== documented commands"
tests/docs/commands.sh 2>&1 | tee "$results/log"
docs_status=${PIPESTATUS[0]}
docs_passed=$(grep -c '^ok: ' "$results/log")
mapfile -t docs_lines < <(sed -n -e 's/^FAILED: \(.*\)$/failed \1/p' -e 's/^skipped: /skipped /p' "$results/log")
docs_failed=$(grep -c '^failed ' < <(printf '%s\n' "${docs_lines[@]}"))
docs_skipped=$(grep -c '^skipped ' < <(printf '%s\n' "${docs_lines[@]}"))
if [ "$docs_status" -ne 0 ] && [ "$docs_failed" -eq 0 ]; then
    docs_failed=1
    docs_lines+=("failed tests/docs/commands.sh (status $docs_status)")
fi
record "documented commands" "$docs_passed $docs_failed $docs_skipped" "${docs_lines[@]}"

# Last, what ships, built twice from the last commit in two fresh clones: the same bytes.
step "reproducible" tests/package/reproducible.sh

# The table: every suite, and under it each check that did not pass.
echo
echo "== what the suites found"
total_failed=0
printf '%-20s %7s %7s %8s\n' suite passed failed skipped
for file in "$results"/[0-9]*; do
    read -r passed failed skipped <"$file"
    printf '%-20s %7s %7s %8s\n' "${file#*/[0-9][0-9] }" "$passed" "$failed" "$skipped"
    total_failed=$((total_failed + failed))
done
for file in "$results"/[0-9]*; do
    tail -n +2 "$file" | sed '/^$/d' | sed "s/^/  ${file#*/[0-9][0-9] }: /"
done
if [ "$total_failed" -ne 0 ]; then
    echo "== $total_failed failed"
    exit 1
fi
echo "== nothing failed"
