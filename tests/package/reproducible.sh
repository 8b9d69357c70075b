#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what ships twice from one commit and checks that both builds give the same
# bytes: the Debian package, the Windows zip and both setclass.exe in it, SHA256SUMS,
# and every file of the web page. The two builds start from two clones in folders of
# different path lengths, one after the other, with another umask and time zone, so
# that a build path, a file time, a permission or a local time that reaches a file
# shows as a difference. Each differing file is named with its first differing offset.
#   reproducible.sh [--keep] [COMMIT]   HEAD unless named; what is not committed is not
#                                       built; --keep leaves both builds to look into
# A missing tool skips the check (status 77); ./test.sh installs them all.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

for tool in git cmp cmake dpkg-deb unzip zip em++ x86_64-w64-mingw32-g++-win32 i686-w64-mingw32-g++-win32; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: the two builds are skipped"; exit 77; }
done

keep=no
if [ "${1:-}" = --keep ]; then
    keep=yes
    shift
fi
commit=$(git -C "$source_dir" rev-parse --verify "${1:-HEAD}^{commit}")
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

# The maintainer is named here, as a user building the package names one; the rest
# of the environment is the user's. The time comes from the commit, not from here.
build() {
    local dir=$1
    git clone -q --no-checkout "$source_dir" "$dir"
    git -C "$dir" checkout -q --detach "$commit"
    (
        cd "$dir"
        unset SOURCE_DATE_EPOCH
        export DEBFULLNAME="Reproducible Build" DEBEMAIL=reproducible@example.org
        ./package.sh build/package
        ./web.sh
    ) >"$dir.log" 2>&1 || { echo "the build in $dir failed:"; tail -n 40 "$dir.log"; exit 1; }
}

echo "== first build"
(umask 022 && TZ=UTC build "$first")
echo "== second build"
(umask 002 && TZ=Asia/Kathmandu build "$second")

# The files to compare, by their paths in the build: each named once, from both builds.
shipped() {
    local dir=$1
    (
        cd "$dir/build"
        find package -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' -o -name SHA256SUMS \)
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
    offset=$( (cmp -l "$a" "$b" 2>/dev/null || true) | head -n 1 | awk '{print $1 - 1}')
    if [ -z "$offset" ]; then
        offset=$(size "$a")
        [ "$(size "$b")" -lt "$offset" ] && offset=$(size "$b")
    fi
    printf 'DIFFERS %s: first at offset %d (0x%x); sizes %d and %d\n' "$file" "$offset" "$offset" \
        "$(size "$a")" "$(size "$b")"
    # Which member of an archive it is.
    case $file in
    *.deb)
        diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") | head -n 8 || true
        diff <(dpkg-deb -f "$a") <(dpkg-deb -f "$b") | head -n 8 || true
        ;;
    *.zip)
        diff <(unzip -Zl "$a" | tail -n +2) <(unzip -Zl "$b" | tail -n +2) | head -n 8 || true
        ;;
    esac
done <"$work/files"

if [ "$fail" -ne 0 ]; then
    echo "The two builds of $commit differ"
    exit 1
fi
echo "The two builds of $commit are the same, byte for byte"
