#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One check of the packages a user installs. Usage: check.sh WHAT FOLDER VERSION [XCLOSE]
#   build     ./package.sh makes the Debian package into FOLDER
#   contents  dpkg-deb shows the fields and the files a user expects
#   lintian   lintian finds no error
#   metainfo  the software centre's listing validates
#   desktop   the menu entry validates
#   run       the unpacked program starts on an X server and closes with status 0
#   zip       the Windows zip, made from two stand-in executables, has its layout
# A missing tool skips the check (status 77); ./test.sh installs them all.
set -euo pipefail
what=$1
out=$2
version=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
    done
}

need dpkg
deb=$out/setclass_${version}_$(dpkg --print-architecture).deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unpack() {
    dpkg -x "$deb" "$work/root"
}
fail=0

case $what in
build)
    need cmake cpack dpkg-shlibdeps dpkg-buildflags file
    rm -f "$deb"
    "$source_dir/package.sh" --deb-only "$out"
    [ -f "$deb" ] || { echo "no $deb"; exit 1; }
    ;;
contents)
    need dpkg-deb
    dpkg-deb --info "$deb" >"$work/info"
    cat "$work/info"
    field() { sed -n "s/^ $1: //p" "$work/info"; }
    [ "$(field Package)" = setclass ] || { echo "expected Package: setclass"; fail=1; }
    [ "$(field Version)" = "$version" ] || { echo "expected Version: $version"; fail=1; }
    [ "$(field Section)" = math ] || { echo "expected Section: math"; fail=1; }
    [ "$(field Priority)" = optional ] || { echo "expected Priority: optional"; fail=1; }
    field Maintainer | grep -q '^the setclass developers <' || { echo "expected the project as Maintainer"; fail=1; }
    for dependency in fonts-liberation2 libc6 libqt6widgets6; do
        field Depends | grep -q "\b$dependency\b" || { echo "expected $dependency in Depends"; fail=1; }
    done
    [ "$(field Recommends)" = qt6-translations-l10n ] || { echo "expected Recommends: qt6-translations-l10n"; fail=1; }
    grep -q '^  Небольшое окно' "$work/info" || { echo "expected the Russian long description"; fail=1; }

    dpkg-deb --contents "$deb" | awk '{print $1, $6}' >"$work/contents"
    cat "$work/contents"
    for entry in \
        "-rwxr-xr-x ./usr/bin/setclass" \
        "-rw-r--r-- ./usr/share/applications/org.setclass.setclass.desktop" \
        "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/setclass.svg" \
        "-rw-r--r-- ./usr/share/metainfo/org.setclass.setclass.metainfo.xml" \
        "-rw-r--r-- ./usr/share/man/man1/setclass.1.gz" \
        "-rw-r--r-- ./usr/share/doc/setclass/copyright" \
        "-rw-r--r-- ./usr/share/doc/setclass/changelog.gz"; do
        grep -qxF -- "$entry" "$work/contents" || { echo "expected: $entry"; fail=1; }
    done
    # Nothing but directories and the files above: a stray file would be a surprise to a user.
    files=$(grep -vc '^d' "$work/contents")
    [ "$files" -eq 7 ] || { echo "expected 7 files, got $files"; fail=1; }
    ;;
lintian)
    need lintian
    # Shown whole, infos too, so that a new warning is seen before it becomes an error.
    lintian --fail-on error --display-info "$deb" >"$work/lintian" 2>&1 || fail=1
    grep -v 'running with root privileges' "$work/lintian" || true
    [ "$fail" -eq 0 ] || echo "lintian reports an error"
    ;;
metainfo)
    need appstreamcli
    unpack
    appstreamcli validate --no-net --explain "$work/root/usr/share/metainfo/org.setclass.setclass.metainfo.xml" || fail=1
    # The listing is found from the unpacked tree the way a software centre finds it.
    appstreamcli validate-tree --no-net "$work/root" || fail=1
    ;;
desktop)
    need desktop-file-validate
    unpack
    desktop-file-validate "$work/root/usr/share/applications/org.setclass.setclass.desktop" || fail=1
    grep -qx 'Exec=setclass' "$work/root/usr/share/applications/org.setclass.setclass.desktop" \
        || { echo "expected the entry to start the installed setclass"; fail=1; }
    ;;
run)
    need Xvfb
    unpack
    "$source_dir/tests/qt/smoke.sh" "$work/root/usr/bin/setclass" "$4" || fail=1
    ;;
zip)
    need zip unzip
    printf 'MZ stand-in for the 32-bit build\n' >"$work/win32.exe"
    printf 'MZ stand-in for the 64-bit build\n' >"$work/win64.exe"
    "$source_dir/tools/windows_zip.sh" "$version" "$work/win32.exe" "$work/win64.exe" "$out"
    name=setclass-$version-windows
    archive=$out/$name.zip
    unzip -Z1 "$archive" | sort >"$work/listing"
    cat "$work/listing"
    printf '%s\n' "$name/" "$name/LICENSE.txt" "$name/README.txt" "$name/win32/" "$name/win32/setclass.exe" \
        "$name/win64/" "$name/win64/setclass.exe" | sort >"$work/expected"
    diff "$work/expected" "$work/listing" || { echo "unexpected layout"; fail=1; }
    for bits in 32 64; do
        unzip -p "$archive" "$name/win$bits/setclass.exe" | cmp -s - "$work/win$bits.exe" \
            || { echo "win$bits/setclass.exe is not the $bits-bit build"; fail=1; }
    done
    unzip -p "$archive" "$name/README.txt" >"$work/readme"
    grep -q "^setclass $version for Windows"$'\r'"$" "$work/readme" \
        || { echo "expected the version and CRLF line ends in README.txt"; fail=1; }
    grep -q 'для Windows' "$work/readme" || { echo "expected the Russian part in README.txt"; fail=1; }
    unzip -p "$archive" "$name/LICENSE.txt" | grep -q '^MIT License' || { echo "expected the licence"; fail=1; }
    ;;
*)
    echo "unknown check: $what"; exit 2
    ;;
esac
exit $fail
