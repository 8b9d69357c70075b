#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs each command that README.md and docs/*.md give a user, as written there, and
# checks its exit status and what it makes: a table of rows, each named, each with the
# page it stands on (where it must stand as written, or the row fails). A command
# that opens a window runs on an X server of its own and is closed through the window
# system, with a deadline; one that cannot run here is skipped, with the reason.
# The builds the suite has made are reused; the rows that need a fresh clone, or
# write a committed file, run in a fresh copy of the tree.
#     tests/docs/commands.sh [ROW...]     every row, or those named
# Each row prints "ok: ROW", "FAILED: ROW" or "skipped: ROW: REASON", a log above it;
# the status is 1 if any failed.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir" || exit 1
source tools/lib/packages.sh
source tools/lib/presets.sh
source tests/win32/i386.sh
# shellcheck source=tests/package/installed-files.sh
source tests/package/installed-files.sh
work=$(mktemp -d)
# Every process a row leaves running (a server, an X server) is ended with the row.
row_pids=()
end_row_processes() {
    local pid
    for pid in "${row_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${row_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    row_pids=()
    # A Wine prefix of the row's own: its server ends before the folder goes.
    if [[ ${WINEPREFIX:-} == "$work"/* ]]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
}
trap 'end_row_processes; rm -rf "$work"' EXIT
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# The package names this maintainer, as a user's DEBFULLNAME and DEBEMAIL do.
export DEBFULLNAME="Docs Test" DEBEMAIL=docs-test@example.org
version=$(sed -n 's/^project(setclass VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
caption="Класс множество"

# --- what the rows share

fail() {
    echo "$*"
    return 1
}

# Skips the row (status 77) where a tool it needs is missing; ./test.sh installs them all.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 77; }
    done
}

# A fresh X server of the row's own, once; DISPLAY names it.
start_xvfb() {
    [ -z "${row_display:-}" ] || return 0
    need Xvfb xwininfo c++
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    row_pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start within 10 s" || return 1
    row_display=":$(cat "$work/display")"
    export DISPLAY=$row_display
    rm -f "$work/display"
}

# The probe that closes a window as its close box does, built once for this machine.
xclose() {
    [ -x "$work/xclose" ] || c++ -std=c++20 -O1 -o "$work/xclose" tests/qt/xclose.cpp -lX11 || return 1
    "$work/xclose" "$@"
}

# Runs the command as written, in bash, on a fresh X server; once its window stands
# (within the deadline given, in seconds), closes it and wants status 0 within 10 s,
# and nothing on its standard error that matches the pattern given.
window_run() {
    local command=$1 deadline=$2 quiet=${3:-} client status=0
    start_xvfb || return 1
    bash -c "$command" >"$work/out" 2>"$work/err" &
    client=$!
    for _ in $(seq $((deadline * 10))); do
        grep -qF "\"$caption\"" <<<"$(xwininfo -root -tree 2>/dev/null)" && break
        kill -0 "$client" 2>/dev/null || break
        sleep 0.1
    done
    if ! xclose "$caption" >/dev/null; then
        kill "$client" 2>/dev/null || true
        wait "$client" 2>/dev/null || true
        cat "$work/out" "$work/err"
        fail "expected the window captioned $caption within $deadline s"
        return 1
    fi
    for _ in $(seq 100); do
        kill -0 "$client" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$client" 2>/dev/null; then
        kill "$client" 2>/dev/null || true
        wait "$client" 2>/dev/null || true
        fail "expected the program to end within 10 s of its window's close"
        return 1
    fi
    wait "$client" || status=$?
    [ "$status" -eq 0 ] || { cat "$work/out" "$work/err"; fail "expected status 0, got $status"; return 1; }
    if [ -n "$quiet" ] && grep -E "$quiet" "$work/err"; then
        fail "expected nothing matching \"$quiet\" on its standard error"
        return 1
    fi
}

# A fresh copy of the tree's tracked files, as a clone has them: no build, no
# node_modules. The page's build is the suite's, linked in.
fresh_copy() {
    copy=$work/clone
    [ -d "$copy" ] && return 0
    mkdir -p "$copy/build"
    git ls-files -z | while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
    done | xargs -0 cp --parents -t "$copy"
    ln -s "$source_dir/build/web" "$copy/build/web"
}

# The files a folder holds, by name, sorted; and the names SHA256SUMS lists.
folder_files() {
    find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort
}
listed() {
    awk '{print $2}' "$1/SHA256SUMS" | sort
}

# --- the rows' checks

check_run() {
    local preset=$1 command=$2
    # The build is the suite's to reuse: the command then only starts the program.
    workflow "$preset" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the $preset build failed"; return 1; }
    window_run "$command" 60
}

check_workflow_release() {
    cmake --workflow --preset release >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    [ -x build/release/src/setclass ] || fail "expected build/release/src/setclass" || return 1
    [ -f build/release/dist/setclass.1.gz ] || fail "expected the manual page, build/release/dist/setclass.1.gz"
}

check_installed_files() {
    local prefix=$1 file lacking=0
    for file in "${installed_files[@]}"; do
        [ -f "$prefix/$file" ] || { echo "missing: $prefix/$file"; lacking=1; }
    done
    # The page lists every file: one more would be one it does not name.
    local count
    count=$(find "$prefix" -type f | wc -l)
    [ "$count" -eq "${#installed_files[@]}" ] || { find "$prefix" -type f; echo "expected ${#installed_files[@]} files, got $count"; lacking=1; }
    return $lacking
}

check_install_home() {
    mkdir -p "$work/home"
    HOME=$work/home bash -c 'cmake --install build/release --prefix ~/.local' >"$work/log" 2>&1 \
        || { cat "$work/log"; return 1; }
    check_installed_files "$work/home/.local"
}

check_install_system() {
    DESTDIR=$work/dest cmake --install build/release >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    check_installed_files "$work/dest/usr/local"
}

check_windows() {
    ./windows.sh >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    grep -q 'PE32 executable.*Intel 80386' <<<"$(file build/windows/win32/setclass.exe)" \
        || fail "expected a 32-bit executable, build/windows/win32/setclass.exe" || return 1
    grep -q 'PE32+ executable.*x86-64' <<<"$(file build/windows/win64/setclass.exe)" \
        || fail "expected a 64-bit executable, build/windows/win64/setclass.exe"
}

# A Wine prefix of the row's own, made before the deadline starts: a first start makes
# one, which takes longer than the window.
wine_prefix() {
    export WINEPREFIX=$work/wine-prefix
    [ -d "$WINEPREFIX" ] && return 0
    WINEDEBUG=-all wine wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; return 1; }
    WINEDEBUG=-all wineserver -w
}

check_wine() {
    local bits=$1 command=$2
    need wine
    [ -x "build/windows/$bits/setclass.exe" ] || ./windows.sh >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    start_xvfb || return 1
    wine_prefix || return 1
    (unset WINEDEBUG; window_run "$command" 30 'wine32|err:')
}

# The 64-bit command on a machine without Debian's 32-bit Wine, as a user who
# installed only wine and wine64 has it: Debian's wine script with its 32-bit loader
# missing, which says so on every start unless told to be quiet.
check_wine_without_wine32() {
    local command=$1 script
    need wine
    [ -x build/windows/win64/setclass.exe ] || ./windows.sh >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    script=$(readlink -f "$(command -v wine)")
    mkdir -p "$work/no-wine32"
    sed 's|^wine32=.*|wine32=/nonexistent/wine|' "$script" >"$work/no-wine32/wine"
    chmod +x "$work/no-wine32/wine"
    grep -q 'wine32=/nonexistent' "$work/no-wine32/wine" || fail "Debian's wine script no longer names its 32-bit loader" || return 1
    # Without the quiet, that wine says it: the stand-in is the machine it plays.
    (unset WINEDEBUG; PATH=$work/no-wine32:$PATH wine --version) 2>"$work/hint" >/dev/null
    grep -q 'wine32 is missing' "$work/hint" || { cat "$work/hint"; fail "expected the stand-in to say wine32 is missing"; return 1; }
    start_xvfb || return 1
    wine_prefix || return 1
    (unset WINEDEBUG; PATH=$work/no-wine32:$PATH window_run "$command" 30 'wine32|err:')
}

check_wine_msi() {
    [ -x build/windows/win64/setclass.exe ] || ./windows.sh >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    tools/windows-msi.sh "$version" x64 build/windows/win64/setclass.exe "$work/msi" >"$work/log" 2>&1 \
        || { cat "$work/log"; return 1; }
    [ "$(folder_files "$work/msi")" = "setclass-$version-windows-x64.msi" ] \
        || fail "expected OUT to hold setclass-$version-windows-x64.msi alone, got: $(folder_files "$work/msi" | tr '\n' ' ')"
}

check_web() {
    ./web.sh >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    local file
    for file in setclass.html setclass.css setclass.js setclass.wasm setclass.webmanifest setclass.svg \
        setclass-192.png setclass-512.png offline.js; do
        [ -s "build/web/$file" ] || fail "expected build/web/$file" || return 1
    done
}

# Starts ./web.sh --serve and returns the address it prints once it listens (within 60 s).
serve() {
    ./web.sh --serve >"$work/serve.log" 2>&1 &
    row_pids+=($!)
    for _ in $(seq 600); do
        address=$(sed -n 's|^Open \(http://[^ ]*/\) .*|\1|p' "$work/serve.log")
        [ -n "$address" ] && return 0
        kill -0 "${row_pids[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/serve.log"
    fail "expected ./web.sh --serve to print the address it listens on within 60 s"
}

check_serve() {
    local address
    serve || return 1
    echo "served at $address"
    python3 -c 'import sys, urllib.request; sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1], timeout=10).read())' \
        "${address}setclass.html" >"$work/page.html" || fail "expected ${address}setclass.html to answer" || return 1
    grep -q 'setclass-window' "$work/page.html" || fail "expected the page with its window"
}

# The Lighthouse block of docs/web.md, as a user pastes it into bash.
check_lighthouse() {
    local block=$1
    need npx chromium
    local pid status=0
    rm -f build/serve.txt build/lighthouse.html
    # In a session of its own, so that a server the block leaves, where it fails
    # before its kill, ends with it.
    setsid bash -c "$block" >"$work/log" 2>&1 </dev/null &
    pid=$!
    for _ in $(seq 9000); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && echo "the block did not end within 900 s"
    kill -- -"$pid" 2>/dev/null || true
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { tail -n 30 "$work/log"; fail "the block ended with status $status"; return 1; }
    local address
    address=$(sed -n 's|^Open \(http://[^ ]*/\) .*|\1|p' build/serve.txt 2>/dev/null)
    [ -n "$address" ] || fail "expected the server's address in build/serve.txt" || return 1
    # The report of the pinned Lighthouse on the served page, with its four categories;
    # their scores are timed figures, which the machine's load moves, and are only shown.
    python3 - "$address" <<'CHECK'
import json, re, sys
text = open('build/lighthouse.html', encoding='utf-8').read()
found = re.search(r'window.__LIGHTHOUSE_JSON__ = (\{.*?\});</script>', text, re.S)
if not found:
    sys.exit('expected a Lighthouse report in build/lighthouse.html')
report = json.loads(found.group(1))
scores = {name: category['score'] for name, category in report['categories'].items()}
print('Lighthouse', report['lighthouseVersion'], report['finalDisplayedUrl'], scores)
wanted = {'performance', 'accessibility', 'best-practices', 'seo'}
if report['lighthouseVersion'] != '12.8.2' or report['finalDisplayedUrl'] != sys.argv[1] + 'setclass.html' \
        or set(scores) != wanted:
    sys.exit('expected Lighthouse 12.8.2 on ' + sys.argv[1] + 'setclass.html, its four categories')
CHECK
}

check_npm_ci() {
    local command=$1
    fresh_copy
    (cd "$copy" && bash -c "$command") >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    [ -f "$copy/tests/web/node_modules/puppeteer-core/package.json" ] || fail "expected puppeteer-core in tests/web/node_modules"
}

# From a fresh clone, the picture's command first says which step it needs; after that
# step, it makes the picture, of the committed one's size.
check_screenshot() {
    local command=$1 status=0
    [ -s build/web/setclass.html ] || ./web.sh >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    rm -rf "$work/clone"
    fresh_copy
    (cd "$copy" && bash -c "$command") >"$work/out" 2>"$work/err" || status=$?
    cat "$work/err"
    [ "$status" -ne 0 ] || fail "expected the command to fail in a fresh clone without the npm step" || return 1
    grep -qF 'npm ci --prefix tests/web' "$work/err" || fail "expected it to name the npm step" || return 1
    (cd "$copy" && npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts) >"$work/log" 2>&1 \
        || { cat "$work/log"; return 1; }
    rm "$copy/docs/window-web.png"
    (cd "$copy" && bash -c "$command") >"$work/log" 2>&1 || { cat "$work/log"; return 1; }
    local made committed
    made=$(file -b "$copy/docs/window-web.png" | grep -o 'PNG image data, [0-9]* x [0-9]*')
    committed=$(file -b docs/window-web.png | grep -o 'PNG image data, [0-9]* x [0-9]*')
    echo "made: $made; committed: $committed"
    { [ -n "$made" ] && [ "$made" = "$committed" ]; } || fail "expected a picture the committed one's size"
}

# ./package.sh over what an older run left (a package of another version, the
# folders the build once kept there): the folder then holds what this run made alone,
# and SHA256SUMS lists exactly those files.
check_package() {
    local command=$1 out=build/package expected
    shift
    mkdir -p "$out/tree" "$out/_CPack_Packages"
    touch "$out/setclass_0.9_$arch.deb"
    bash -c "$command" >"$work/log" 2>&1 </dev/null || { tail -n 30 "$work/log"; return 1; }
    expected=$(printf '%s\n' "$@" | sort)
    echo "build/package/: $(folder_files "$out" | tr '\n' ' ')"
    [ "$(folder_files "$out")" = "$(printf '%s\n' "$expected" SHA256SUMS | sort)" ] \
        || fail "expected build/package/ to hold $(tr '\n' ' ' <<<"$expected")and SHA256SUMS alone" || return 1
    [ "$(listed "$out")" = "$expected" ] || fail "expected SHA256SUMS to list exactly: $(tr '\n' ' ' <<<"$expected")" || return 1
    (cd "$out" && sha256sum --check --strict SHA256SUMS)
}

check_sha256sum() {
    local command=$1
    [ -s build/package/SHA256SUMS ] || fail "needs build/package/ from ./package.sh, whose row failed or did not run" || return 1
    (cd build/package && bash -c "$command") | tee "$work/log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || return 1
    [ "$(grep -c ': OK$' "$work/log")" -eq "$(listed build/package | wc -l)" ] || fail "expected OK after each file"
}

# --- the table

failed=0
wanted=("$@")
# Whether each line of the command stands in each page named (one or more, split by
# spaces) as written; else the row fails, saying where.
written() {
    local name=$1 page line
    for page in $2; do
        while IFS= read -r line; do
            grep -qF -- "$line" "$page" && continue
            echo "FAILED: $name: not in $page as written: $line"
            failed=$((failed + 1))
            return 1
        done <<<"$3"
    done
}
# NAME PAGES COMMAND CHECK [ARGUMENTS...]
row() {
    local name=$1 pages=$2 command=$3 status=0
    shift 3
    if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $name "* ]]; then
        return 0
    fi
    echo "== $name: $command"
    written "$name" "$pages" "$command" || return 0
    (
        trap end_row_processes EXIT
        "$@"
    ) 2>&1 | tee "$work/row.log" | sed 's/^/  /'
    status=${PIPESTATUS[0]}
    case $status in
    0) echo "ok: $name" ;;
    77) echo "skipped: $name: $(tail -n 1 "$work/row.log")" ;;
    *) echo "FAILED: $name"; failed=$((failed + 1)) ;;
    esac
}
# NAME PAGE COMMAND REASON
skip() {
    if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $1 "* ]]; then
        return 0
    fi
    written "$1" "$2" "$3" || return 0
    echo "skipped: $1: $4"
}

lighthouse=$(sed -n '/^    mkdir -p build$/,/^    kill %1$/s/^    //p' docs/web.md)
[ -n "$lighthouse" ] || lighthouse="the Lighthouse block of docs/web.md"
i386=yes
i386_runs || i386=no

row readme_run README.md './run.sh' check_run release ./run.sh
row readme_run_qt5 README.md './run.sh --qt5' check_run release-qt5 './run.sh --qt5'
skip readme_test README.md './test.sh' "the whole suite, of which this table is a step"
row packages_workflow docs/packages.md 'cmake --workflow --preset release' check_workflow_release
row packages_install_home docs/packages.md 'cmake --install build/release --prefix ~/.local' check_install_home
# As root into /usr/local: into a DESTDIR of the row's own, so that this machine's is left alone.
row packages_install_system docs/packages.md 'cmake --install build/release ' check_install_system
row packages_package "README.md docs/packages.md" './package.sh' check_package ./package.sh "setclass_${version}_$arch.deb" \
    "setclass-$version-windows.zip" "setclass-$version-windows-x86.msi" "setclass-$version-windows-x64.msi"
row packages_deb_only docs/packages.md './package.sh --deb-only' check_package './package.sh --deb-only' \
    "setclass_${version}_$arch.deb"
row packages_sha256sum docs/packages.md 'sha256sum --check --ignore-missing SHA256SUMS' check_sha256sum \
    'sha256sum --check --ignore-missing SHA256SUMS'
skip packages_install "README.md docs/packages.md" './package.sh --install' \
    "installs into this machine's system: package_install runs it with stand-ins for apt-get and sudo, into a root folder of its own"
skip packages_apt docs/packages.md 'sudo apt install ./build/package/setclass_1.0_amd64.deb' \
    "installs into this machine's system: package_install installs the same file"
skip packages_homepage docs/packages.md 'SETCLASS_HOMEPAGE=https://... ./package.sh' \
    "needs the project's address, which it has none of: package_homepage builds with one"
skip packages_certutil docs/packages.md 'certutil -hashfile setclass-1.0-windows.zip SHA256' "a Windows command"
skip packages_get_filehash docs/packages.md 'Get-FileHash setclass-1.0-windows.zip' "a Windows command"
skip packages_reproducible docs/packages.md 'tests/package/reproducible.sh' "the suite's last step, ./test.sh's \"reproducible\""
row web_build docs/web.md './web.sh' check_web
row web_serve "README.md docs/web.md" './web.sh --serve' check_serve
row web_npm_ci docs/web.md 'npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts' check_npm_ci \
    'npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts'
row web_screenshot docs/web.md 'node tests/web/screenshot.mjs build/web docs/window-web.png' check_screenshot \
    'node tests/web/screenshot.mjs build/web docs/window-web.png'
row web_lighthouse docs/web.md "$lighthouse" check_lighthouse "$lighthouse"
skip web_screenshot_tool docs/web.md './tools/screenshot-web.sh' \
    "rewrites the committed picture docs/window-web.png; web_screenshot runs the script it runs"
row windows_build "README.md docs/windows.md" './windows.sh' check_windows
row windows_wine64 docs/windows.md 'WINEDEBUG=-all wine build/windows/win64/setclass.exe' check_wine win64 \
    'WINEDEBUG=-all wine build/windows/win64/setclass.exe'
row windows_wine64_without_wine32 docs/windows.md 'WINEDEBUG=-all wine build/windows/win64/setclass.exe' \
    check_wine_without_wine32 'WINEDEBUG=-all wine build/windows/win64/setclass.exe'
if [ "$i386" = yes ]; then
    row windows_wine32 docs/windows.md 'WINEDEBUG=-all wine build/windows/win32/setclass.exe' check_wine win32 \
        'WINEDEBUG=-all wine build/windows/win32/setclass.exe'
else
    skip windows_wine32 docs/windows.md 'WINEDEBUG=-all wine build/windows/win32/setclass.exe' "$i386_reason"
fi
row windows_msi docs/windows.md 'tools/windows-msi.sh VERSION x64 build/windows/win64/setclass.exe' check_wine_msi
skip windows_msiexec docs/windows.md 'msiexec /i setclass-1.0-windows-x64.msi /qn' \
    "a Windows command: msi_setclass installs the package so under Wine"
skip windows_screenshot docs/windows.md './tools/screenshot-win32.sh' \
    "rewrites the committed pictures docs/window-win32.png and docs/window-win32-150.png"
for suite in test sanitize qt5 win64-test; do
    skip "testing_$suite" docs/testing.md "\`$suite\`" "a suite of ./test.sh, run as its step"
done
skip testing_ci docs/testing.md 'bash .ci/run' "the whole suite, of which this table is a step"
skip testing_fuzz docs/testing.md './fuzz.sh 30' "./test.sh's fuzzing step"
skip testing_reader docs/testing.md 'tests/reader/all.sh QT6 QT5 PAGE-DIR' "./test.sh's screen reader step"
skip testing_soak docs/testing.md 'tools/soak.sh [--runs N]' "hours of the suites over and over under load, by hand"
benchmark="minutes of figures measured in turns, which the machine's load moves: run by hand, not a check"
skip benchmarks docs/benchmarks.md './bench.sh' "$benchmark"
skip benchmarks_qt_start docs/benchmarks.md 'bench/qt/qt-figures.sh build/bench/bench/qt xcb 31 5' "$benchmark"
skip benchmarks_qt_growth docs/benchmarks.md 'bench/qt/growth-instructions.sh build/bench/bench/qt' "$benchmark"
skip benchmarks_wine_start docs/benchmarks.md 'bench/win32/wine-figures.sh --start build/bench-win64/bin 21 3' "$benchmark"
skip benchmarks_page docs/benchmarks.md 'bench/web/page-figures.sh 15' "$benchmark"
skip benchmarks_page_other docs/benchmarks.md 'bench/web/page-figures.sh 15 build/web-other' "$benchmark"
skip benchmarks_one_engine docs/benchmarks.md 'SETCLASS_ENGINE=firefox node bench/web/startup.mjs build/web 15' "$benchmark"
skip benchmarks_second_visit docs/benchmarks.md 'node bench/web/second-visit.mjs build/web 5' "$benchmark"

[ "$failed" -eq 0 ] || { echo "== $failed failed"; exit 1; }
