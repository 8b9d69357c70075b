#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the suite's tests over and over on a busy machine, to find the ones that pass by
# luck: each ctest test of the named suites 20 times in a row (ctest --repeat
# until-fail:20), the page's own tests (web_*) and the screen reader's targets 5 times
# each, while Debian's stress-ng keeps every core this process may use busy. At the end it
# prints each test that failed at least once, with the load the machine had. Not part of
# ./test.sh: it takes hours for the whole suite.
#     tools/soak.sh [--runs N] [--page-runs N] [--load PERCENT] [--tests REGEX] [SUITE...]
# SUITE is a workflow preset with tests (test, sanitize, qt5, win64-test, win32-test,
# web-test) or "reader"; all of them unless named. Each preset is configured and built
# first, as ./test.sh does. --load is the share of each core that stress-ng takes (100
# unless told); --tests keeps to the ctest tests whose names match. Under taskset,
# "every core" is the cores taskset gives.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
runs=20
page_runs=5
load=100
tests=
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --page-runs) page_runs=$2; shift 2 ;;
    --load) load=$2; shift 2 ;;
    --tests) tests=$2; shift 2 ;;
    --*) echo "unknown option $1"; exit 2 ;;
    *) break ;;
    esac
done
suites=("$@")
[ ${#suites[@]} -gt 0 ] || suites=(test sanitize qt5 win64-test win32-test web-test reader)
source tools/lib/packages.sh
source tools/lib/presets.sh
ensure_packages "${SOAK_PACKAGES[@]}" || exit 1
cores=$(nproc)
work=$(mktemp -d)
stress=
finish() {
    [ -z "$stress" ] || kill "$stress" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# The load's own figures, sampled every 10 seconds while the soak runs: the mean and
# highest one-minute load average.
stress-ng --cpu "$cores" --cpu-load "$load" --quiet &
stress=$!
(while sleep 10; do cut -d ' ' -f 1 /proc/loadavg; done) >"$work/loads" &
sampler=$!
started=$SECONDS
# Each test that failed, a line each; the subshells of the Wine and web suites add to it too.
found=$work/found
: >"$found"

# Runs one preset's ctest tests, those matching $2 (all unless given), $3 times each.
soak_ctest() {
    local preset=$1 pattern=${2:-} times=$3 junit
    junit=$work/$preset-${pattern:-all}.xml
    echo "== $preset: each test${pattern:+ matching $pattern} $times times"
    ctest --preset "$preset" ${pattern:+-R "$pattern"} ${4:+-E "$4"} --repeat "until-fail:$times" \
        --output-junit "$junit" >"$work/$preset.log" 2>&1
    grep -E 'tests passed|Test +#.*\*\*\*' "$work/$preset.log"
    if [ ! -s "$junit" ]; then
        tail -n 20 "$work/$preset.log"
        echo "$preset: ctest did not run" >>"$found"
        return
    fi
    python3 tools/lib/ctest-counts.py "$junit" | sed -n "s/^failed /$preset: /p" >>"$found"
}

# Configures and builds a preset, as its workflow does; says why where it cannot.
built() {
    echo "== $1: configure and build"
    (cmake --preset "$1" >/dev/null && CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$cores} \
        cmake --build --preset "$1" >"$work/$1.build" 2>&1) || {
        tail -n 20 "$work/$1.build" 2>/dev/null
        echo "$1: its build failed" >>"$found"
        return 1
    }
}

for suite in "${suites[@]}"; do
    case $suite in
    test | sanitize | qt5)
        built "$suite" && soak_ctest "$suite" "$tests" "$runs"
        ;;
    win64-test | win32-test)
        if [ "$suite" = win32-test ]; then
            source tests/win32/i386.sh
            if ! i386_runs; then
                echo "== win32-test skipped: $i386_reason"
                continue
            fi
            ensure_wine32 || { echo "win32-test: Debian's 32-bit Wine could not be installed" >>"$found"; continue; }
        fi
        (
            source tests/win32/wine.sh
            { start_xvfb && make_prefix unmanaged; } || { echo "$suite: no X server or Wine prefix" >>"$found"; exit; }
            built "$suite" && soak_ctest "$suite" "$tests" "$runs"
        )
        ;;
    web-test)
        { ensure_npm && npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts >/dev/null; } || {
            echo "web-test: npm ci failed" >>"$found"
            continue
        }
        (
            source tools/lib/emscripten.sh
            built web-test && soak_ctest web-test "" "$runs" '^web_' && soak_ctest web-test '^web_' "$page_runs"
        )
        ;;
    reader)
        for run in $(seq "$page_runs"); do
            echo "== screen reader, run $run of $page_runs"
            tests/reader/all.sh build/test/src/setclass build/qt5/src/setclass build/web-test/src >"$work/reader.log" 2>&1
            grep -E '^== screen reader' "$work/reader.log"
            sed -n -e "s/^FAILED: /reader, run $run: /p" \
                -e "s/^== screen reader, \(.*\): FAILED$/reader, run $run: the target \1/p" "$work/reader.log" >>"$found"
        done
        ;;
    *)
        echo "no suite $suite"
        exit 2
        ;;
    esac
done

kill "$sampler" 2>/dev/null
loads=$(awk '{ sum += $1; if ($1 > top) top = $1 } END { if (NR) printf "mean %.1f, highest %.1f", sum / NR, top; else print "not sampled" }' "$work/loads")
echo "== soak: ${suites[*]}; $runs runs a test, $page_runs for the page's and the reader's;" \
    "stress-ng on $cores cores at $load %; load average $loads; $(((SECONDS - started) / 60)) min"
if [ -s "$found" ]; then
    echo "== failed at least once:"
    sed 's/^/  /' "$found"
    exit 1
fi
echo "== no test failed"
