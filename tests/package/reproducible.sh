#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what ships twice from one commit and checks that both builds give the same
# bytes: the Debian package, the Windows zip and both setclass.exe in it, the two
# Windows installers, SHA256SUMS, and every file of the web page. The two builds start from two clones in folders of
# different path lengths, one after the other, with another umask, time zone and locale,
# so that a build path, a file time, a permission or a local time that reaches a file
# shows as a difference. Each differing file is named with its first differing offset;
# then the times in what ships are checked to be the commit's.
#   reproducible.sh [--keep] [COMMIT]   HEAD unless named; what is not committed is not
#                                       built; --keep leaves both builds to look into
# A missing tool skips the check (status 77); ./test.sh installs all of them but git.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

for tool in git cmp cmake dpkg-deb unzip zip em++ x86_64-w64-mingw32-g++-win32 i686-w64-mingw32-g++-win32 \
    wixl msibuild msiinfo faketime; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: the two builds are skipped"; exit 77; }
done

keep=no
if [ "${1:-}" = --keep ]; then
    keep=yes
    shift
fi
commit=$(git -C "$source_dir" rev-parse --verify --quiet "${1:-HEAD}^{commit}") \
    || { echo "No commit ${1:-HEAD} in a git repository here, to build twice: skipped"; exit 77; }
echo "Building commit $commit twice"
if [ -z "${1:-}" ] && [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
    echo "(this tree has changes that are not committed: they are not part of either build)"
fi

work=$(mktemp -d)
if [ "$keep" = yes ]; then
    echo "The builds stay in $work"
else
    trap 'rm -rf "$work"' EXIT
fi
first=$work/a
second=$work/the-second-build-in-a-folder-of-another-length

# One step of a build, stopped if it has not ended in its time; its output goes to the
# build's log, whose end is shown if it fails.
step() {
    local what=$1 log=$2 seconds=$3 status=0
    shift 3
    timeout --kill-after=10 "$seconds" "$@" >>"$log" 2>&1 </dev/null || status=$?
    [ "$status" -eq 0 ] && return 0
    tail -n 40 "$log"
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "$what had not ended after $seconds seconds: stopped"
    else
        echo "$what failed with status $status"
    fi
    exit 1
}

# The maintainer is named here, as a user building the package names one; the rest
# of the environment is the user's. The time comes from the commit, not from here.
build() {
    local name=$1 dir=$2
    step "$name build's clone" "$dir.log" 120 git clone -q --no-checkout "$source_dir" "$dir"
    step "$name build's checkout" "$dir.log" 120 git -C "$dir" checkout -q --detach "$commit"
    cd "$dir"
    unset SOURCE_DATE_EPOCH
    export DEBFULLNAME="Reproducible Build" DEBEMAIL=reproducible@example.org
    step "$name build's ./package.sh" "$dir.log" 1800 ./package.sh build/package
    step "$name build's ./web.sh" "$dir.log" 900 ./web.sh
}

echo "== first build"
# shellcheck disable=SC2030,SC2031 # each build's own time zone and locale, left behind with it
(umask 022 && export TZ=UTC LC_ALL=C && build first "$first")
echo "== second build"
# shellcheck disable=SC2030,SC2031 # the same
(umask 002 && export TZ=Asia/Kathmandu LC_ALL=C.UTF-8 && build second "$second")

# The files to compare, by their paths in the build: each named once, from both builds.
shipped() {
    local dir=$1
    (
        cd "$dir/build"
        find package -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' -o -name '*.msi' -o -name SHA256SUMS \)
        echo windows/win32/setclass.exe
        echo windows/win64/setclass.exe
        find web -type f
    ) | LC_ALL=C sort
}
{ shipped "$first"; shipped "$second"; } | LC_ALL=C sort -u >"$work/files"

fail=0
size() { stat -c %s "$1"; }
while read -r file; do
    a=$first/build/$file
    b=$second/build/$file
    if [ ! -f "$a" ] || [ ! -f "$b" ]; then
        echo "DIFFERS $file: made by one build only"
        fail=1
        continue
    fi
    if cmp -s "$a" "$b"; then
        echo "same    $file"
        continue
    fi
    fail=1
    # The first differing byte, counted from 0; where one file is the other's start,
    # the end of the shorter.
    offset=$( (cmp -l "$a" "$b" 2>/dev/null || true) | awk 'NR == 1 {print $1 - 1}')
    if [ -z "$offset" ]; then
        offset=$(size "$a")
        [ "$(size "$b")" -lt "$offset" ] && offset=$(size "$b")
    fi
    printf 'DIFFERS %s: first at offset %d (0x%x); sizes %d and %d\n' "$file" "$offset" "$offset" \
        "$(size "$a")" "$(size "$b")"
    # Which member of an archive it is.
    case $file in
    *.deb)
        diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") | sed -n 1,8p || true
        diff <(dpkg-deb -f "$a") <(dpkg-deb -f "$b") | sed -n 1,8p || true
        ;;
    *.zip)
        diff <(unzip -Zl "$a" | tail -n +2) <(unzip -Zl "$b" | tail -n +2) | sed -n 1,8p || true
        ;;
    *.msi)
        diff <(msiinfo suminfo "$a") <(msiinfo suminfo "$b") | sed -n 1,8p || true
        ;;
    esac
done <"$work/files"

# The times in what ships are the commit's: the package's files, the zip's entries (to
# the even second, as zip rounds it), each installer's summary and each executable's
# header.
epoch=$(git -C "$source_dir" log -1 --format=%ct "$commit")
when=$(TZ=UTC date -d "@$epoch" '+%F %T')
for deb in "$first"/build/package/*.deb; do
    times=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar --list --verbose --full-time | awk '{print $4, $5}' | sort -u)
    [ "$times" = "$when" ] || { echo "expected every file of $(basename "$deb") at $when, the commit's time, got: ${times//$'\n'/ }"; fail=1; }
done
zip_when=$(TZ=UTC date -d "@$((epoch + epoch % 2))" '+%Y%m%d.%H%M%S')
for zip in "$first"/build/package/*.zip; do
    times=$(zipinfo -T "$zip" | awk '/^[-d]/ {print $7}' | sort -u)
    [ "$times" = "$zip_when" ] || { echo "expected every entry of $(basename "$zip") at $zip_when, got: ${times//$'\n'/ }"; fail=1; }
done
for msi in "$first"/build/package/*.msi; do
    for stamp in Created 'Last saved'; do
        shown=$(TZ=UTC msiinfo suminfo "$msi" | sed -n "s/^$stamp: //p")
        [ "$(TZ=UTC date -d "$shown" +%s 2>/dev/null)" = "$epoch" ] \
            || { echo "expected $(basename "$msi") $stamp at $when, the commit's time, got $shown"; fail=1; }
    done
done
for exe in "$first"/build/windows/win*/setclass.exe; do
    header=$(od -An -tu4 -j 60 -N 4 "$exe" | tr -d ' ')
    stamp=$(od -An -tu4 -j "$((header + 8))" -N 4 "$exe" | tr -d ' ')
    [ "$stamp" = "$epoch" ] || { echo "expected ${exe#"$first"/build/}'s time stamp $epoch, the commit's, got $stamp"; fail=1; }
done

if [ "$fail" -ne 0 ]; then
    echo "The two builds of $commit differ, or hold another time than the commit's"
    exit 1
fi
echo "The two builds of $commit are the same, byte for byte, with the commit's time"
