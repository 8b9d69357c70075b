#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One check of the packages a user installs. Usage: check.sh WHAT FOLDER VERSION [XCLOSE]
#   build     ./package.sh makes the Debian package into FOLDER, over what an older run
#             left there, which goes
#   contents  dpkg-deb shows the fields and the files a user expects
#   lintian   lintian finds no error
#   metainfo  the software centre's listing validates
#   desktop   the menu entry validates
#   run       the unpacked program starts on an X server and closes with status 0
#   homepage  the package given a web address names it, and still passes lintian and
#             appstreamcli; the one built here (given none) names no address at all
#   zip       the Windows zip, made from two stand-in executables, has its layout
#   msi       the Windows installers, made from the same, hold what an administrator
#             expects, and the same files give the same bytes at any hour and place
#   maintainer  the maintainer comes from DEBFULLNAME and DEBEMAIL, else from git; with
#             neither, ./package.sh stops with one sentence and builds nothing
#   release   the README's install without a package, from a fresh copy of the tree:
#             the release workflow, then cmake --install into a prefix, the whole layout;
#             a tree without its manual page built installs nothing and says why
#   install   ./package.sh --install, as root and as a user, with sudo and without: the
#             Debian package alone built, and installed
# A missing tool skips the check (status 77); ./test.sh installs them all.
set -euo pipefail
what=$1
out=$2
version=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/package/installed-files.sh
source "$source_dir/tests/package/installed-files.sh"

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
# The package built here names this maintainer, whatever this machine's user has set.
test_name="Package Test"
test_email=package-test@example.org
test_maintainer="$test_name <$test_email>"
# git as if it had no configuration at all, or only the user named: GIT_CONFIG_COUNT's
# entries come before every file's, the repository's own too.
git_as() {
    GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_COUNT=2 \
        GIT_CONFIG_KEY_0=user.name GIT_CONFIG_VALUE_0="$1" GIT_CONFIG_KEY_1=user.email GIT_CONFIG_VALUE_1="$2" \
        "${@:3}"
}

case $what in
build)
    need cmake cpack dpkg-shlibdeps dpkg-buildflags file
    rm -f "$deb" "$out/SHA256SUMS"
    # What an older run left: an older version's files, and the build's work, which the
    # folder once held too. None of it may pass for this run's.
    mkdir -p "$out/tree" "$out/_CPack_Packages"
    touch "$out/setclass_0.9_$(dpkg --print-architecture).deb" "$out/setclass-0.9-windows.zip" "$out/setclass-0.9-windows-x64.msi"
    DEBFULLNAME=$test_name DEBEMAIL=$test_email "$source_dir/package.sh" --deb-only "$out"
    [ -f "$deb" ] || { echo "no $deb"; exit 1; }
    made=$(find "$out" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort)
    [ "$made" = "$(printf '%s\n' SHA256SUMS "$(basename "$deb")" | sort)" ] \
        || { echo "expected the package and SHA256SUMS alone in $out, got: ${made//$'\n'/ }"; exit 1; }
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
    [ "$(field Maintainer)" = "$test_maintainer" ] || { echo "expected Maintainer: $test_maintainer"; fail=1; }
    for dependency in fonts-liberation2 libc6 libqt6widgets6; do
        grep -q "\b$dependency\b" <<<"$(field Depends)" || { echo "expected $dependency in Depends"; fail=1; }
    done
    [ "$(field Recommends)" = qt6-translations-l10n ] || { echo "expected Recommends: qt6-translations-l10n"; fail=1; }
    grep -q '^  Небольшое окно' "$work/info" || { echo "expected the Russian long description"; fail=1; }
    [ -z "$(field Homepage)" ] || { echo "expected no Homepage: the build was given no address"; fail=1; }

    dpkg-deb --contents "$deb" | awk '{print $1, $6}' >"$work/contents"
    cat "$work/contents"
    entries=(
        "-rwxr-xr-x ./usr/bin/setclass"
        "-rw-r--r-- ./usr/share/applications/org.setclass.setclass.desktop"
        "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/setclass.svg"
        "-rw-r--r-- ./usr/share/metainfo/org.setclass.setclass.metainfo.xml"
        "-rw-r--r-- ./usr/share/man/man1/setclass.1.gz"
        "-rw-r--r-- ./usr/share/doc/setclass/copyright"
        "-rw-r--r-- ./usr/share/doc/setclass/changelog.gz")
    for size in 16 24 32 48 64 128 256; do
        entries+=("-rw-r--r-- ./usr/share/icons/hicolor/${size}x$size/apps/setclass.png")
    done
    for entry in "${entries[@]}"; do
        grep -qxF -- "$entry" "$work/contents" || { echo "expected: $entry"; fail=1; }
    done
    # Nothing but directories and the files above: a stray file would be a surprise to a user.
    files=$(grep -vc '^d' "$work/contents")
    [ "$files" -eq 14 ] || { echo "expected 14 files, got $files"; fail=1; }

    # The changelog's entry is signed by the same maintainer, and no other address is
    # anywhere in the package's texts.
    unpack
    grep -qxF " -- $test_maintainer  Wed, 16 Dec 2026 00:00:00 +0000" <<<"$(zcat "$work/root/usr/share/doc/setclass/changelog.gz")" \
        || { echo "expected the changelog signed by $test_maintainer"; fail=1; }
    dpkg-deb -e "$deb" "$work/control"
    addresses=$(cd "$work/root" || exit 1; find . -type f \( -name '*.gz' -exec zcat {} \; -o -not -name '*.png' -exec cat {} \; \) \
        | cat - "$work/control/control" | grep -aoE '[[:alnum:]._%+-]+@[[:alnum:].-]+\.[[:alpha:]]{2,}' | sort -u || true)
    [ "$addresses" = "$test_email" ] || { echo "expected no address but $test_email, got: ${addresses//$'\n'/ }"; fail=1; }

    # The checksums beside the package are its own, and no other file's.
    (cd "$out" && sha256sum --check --strict SHA256SUMS) || { echo "expected SHA256SUMS to match the package"; fail=1; }
    [ "$(awk '{print $2}' "$out/SHA256SUMS")" = "$(basename "$deb")" ] \
        || { echo "expected SHA256SUMS to name the package alone"; fail=1; }
    ;;
maintainer)
    need git
    source "$source_dir/tools/lib/maintainer.sh"
    # Each row: what it is, the maintainer expected (empty: none), DEBFULLNAME, DEBEMAIL,
    # git's user.name and user.email. A field left empty is one not set.
    # shellcheck disable=SC2317 # called through git_as, which shellcheck does not follow
    row() {
        local got status=0 set=()
        [ -z "$3" ] || set+=("DEBFULLNAME=$3")
        [ -z "$4" ] || set+=("DEBEMAIL=$4")
        # shellcheck disable=SC2016 # the script's own $1, expanded by the bash it starts
        got=$(env -u DEBFULLNAME -u DEBEMAIL "${set[@]}" bash -c 'source "$1" && package_maintainer' _ "$source_dir/tools/lib/maintainer.sh" 2>"$work/stderr" \
            < /dev/null) || status=$?
        if [ -n "$2" ]; then
            { [ "$status" -eq 0 ] && [ "$got" = "$2" ]; } || { echo "$1: expected $2, got '$got' (status $status)"; fail=1; }
        else
            { [ "$status" -ne 0 ] && [ -z "$got" ] && [ -s "$work/stderr" ]; } \
                || { echo "$1: expected no maintainer and a reason, got '$got' (status $status)"; fail=1; }
        fi
    }
    rows() {
        git_as "$5" "$6" row "$@"
    }
    rows "DEBFULLNAME and DEBEMAIL" "Ann Debian <ann@example.org>" "Ann Debian" ann@example.org "Bob Git" bob@example.org
    rows "DEBEMAIL with the name in it" "Ann Debian <ann@example.org>" "" "Ann Debian <ann@example.org>" "" ""
    rows "DEBFULLNAME before the name in DEBEMAIL" "Ann <ann@example.org>" Ann "Ann Debian <ann@example.org>" "" ""
    rows "git's name and address without DEBFULLNAME and DEBEMAIL" "Bob Git <bob@example.org>" "" "" "Bob Git" bob@example.org
    rows "the name from git beside DEBEMAIL" "Bob Git <ann@example.org>" "" ann@example.org "Bob Git" ""
    rows "neither" "" "" "" "" ""
    rows "an address without a name" "" "" ann@example.org "" ""
    rows "a name without an address" "" "Ann Debian" "" "" ""
    rows "a name over two lines" "" $'Ann\nDepends: evil' ann@example.org "" ""
    rows "two addresses" "" "Ann" "ann@example.org bob@example.org" "" ""
    rows "an address with brackets" "" "Ann" "<ann@example.org>>" "" ""
    rows "a name with a double quote" "" 'Ann "the maintainer"' ann@example.org "" ""
    # shellcheck disable=SC2016 # a dollar the name holds, not one to expand
    rows "a name with a dollar" "" 'Ann ${CMAKE_COMMAND}' ann@example.org "" ""
    rows "a name in Cyrillic" "Анна Иванова <ann@example.org>" "Анна Иванова" ann@example.org "" ""

    # The command itself, given neither: one sentence, a failure, and nothing built.
    status=0
    git_as "" "" env -u DEBFULLNAME -u DEBEMAIL "$source_dir/package.sh" --deb-only "$work/none" \
        >"$work/said" 2>&1 </dev/null || status=$?
    cat "$work/said"
    [ "$status" -ne 0 ] || { echo "expected ./package.sh to fail without a maintainer"; fail=1; }
    [ "$(cat "$work/said")" = "$maintainer_needed" ] || { echo "expected only: $maintainer_needed"; fail=1; }
    for word in DEBFULLNAME DEBEMAIL user.name user.email; do
        grep -qF "$word" "$work/said" || { echo "expected the sentence to name $word"; fail=1; }
    done
    [ ! -e "$work/none" ] || { echo "expected nothing made without a maintainer"; fail=1; }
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
    # The build was given no address: no link, and no screenshot, which lives on the web.
    ! grep -qE '<url|<screenshot' "$work/root/usr/share/metainfo/org.setclass.setclass.metainfo.xml" \
        || { echo "expected no address in the listing"; fail=1; }
    ! grep -q '^Source:' "$work/root/usr/share/doc/setclass/copyright" \
        || { echo "expected no Source address in the copyright file"; fail=1; }
    ;;
homepage)
    need cmake dpkg-deb lintian appstreamcli md5sum
    address=https://setclass.example.net
    cmake -S "$source_dir" -B "$work/tree" -DBUILD_TESTING=OFF -DSETCLASS_HOMEPAGE="$address" >/dev/null
    grep -qF "set(CPACK_PACKAGE_HOMEPAGE_URL \"$address\")" "$work/tree/CPackConfig.cmake" \
        || { echo "expected the address as the package's Homepage"; fail=1; }
    metainfo=$work/tree/dist/org.setclass.setclass.metainfo.xml
    grep -qF "<url type=\"homepage\">$address</url>" "$metainfo" || { echo "expected the link"; fail=1; }
    grep -qF ">$address/docs/window.png</image>" "$metainfo" || { echo "expected the screenshot"; fail=1; }
    # The package as it would be with the address: its files and field put into the
    # one built here, which lintian and appstreamcli then read as before.
    dpkg-deb -R "$deb" "$work/root"
    cp "$metainfo" "$work/root/usr/share/metainfo/"
    cp "$work/tree/dist/copyright" "$work/root/usr/share/doc/setclass/copyright"
    grep -qx "Source: $address" "$work/root/usr/share/doc/setclass/copyright" \
        || { echo "expected the address as the copyright's Source"; fail=1; }
    sed -i "/^Description:/i Homepage: $address" "$work/root/DEBIAN/control"
    (cd "$work/root" && find usr -type f -exec md5sum {} + | sort -k2 >DEBIAN/md5sums)
    dpkg-deb --root-owner-group -b "$work/root" "$work/with-address.deb" >/dev/null
    lintian --fail-on error,warning --display-info "$work/with-address.deb" >"$work/lintian" 2>&1 || fail=1
    grep -v 'running with root privileges' "$work/lintian" || true
    appstreamcli validate --no-net --explain "$work/root/usr/share/metainfo/org.setclass.setclass.metainfo.xml" || fail=1
    ;;
desktop)
    need desktop-file-validate
    unpack
    desktop-file-validate "$work/root/usr/share/applications/org.setclass.setclass.desktop" || fail=1
    grep -qx 'Exec=setclass' "$work/root/usr/share/applications/org.setclass.setclass.desktop" \
        || { echo "expected the entry to start the installed setclass"; fail=1; }
    # The running window's WM_CLASS, which the smoke test checks, names its entry.
    grep -qx 'StartupWMClass=setclass' "$work/root/usr/share/applications/org.setclass.setclass.desktop" \
        || { echo "expected StartupWMClass=setclass"; fail=1; }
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
    "$source_dir/tools/windows-zip.sh" "$version" "$work/win32.exe" "$work/win64.exe" "$out"
    name=setclass-$version-windows
    archive=$out/$name.zip
    unzip -Z1 "$archive" | sort >"$work/listing"
    cat "$work/listing"
    printf '%s\n' "$name/" "$name/LICENSE.txt" "$name/README.txt" "$name/win32/" "$name/win32/setclass.exe" \
        "$name/win64/" "$name/win64/setclass.exe" | sort >"$work/expected"
    diff "$work/expected" "$work/listing" || { echo "unexpected layout"; fail=1; }
    for bits in 32 64; do
        unzip -p "$archive" "$name/win$bits/setclass.exe" >"$work/zipped.exe"
        cmp -s "$work/zipped.exe" "$work/win$bits.exe" \
            || { echo "win$bits/setclass.exe is not the $bits-bit build"; fail=1; }
    done
    # What the texts say, behind their byte-order marks.
    unzip -p "$archive" "$name/README.txt" | sed '1s/^\xef\xbb\xbf//' >"$work/readme"
    grep -q "^setclass $version for Windows"$'\r'"$" "$work/readme" \
        || { echo "expected the version in README.txt"; fail=1; }
    # As Notepad on older Windows reads them right: a UTF-8 byte-order mark, CRLF at
    # the end of every line and nowhere else.
    for text in README.txt LICENSE.txt; do
        unzip -p "$archive" "$name/$text" >"$work/text"
        [ "$(head -c 3 "$work/text" | od -An -tx1 | tr -d ' ')" = efbbbf ] \
            || { echo "expected a UTF-8 byte-order mark at the start of $text"; fail=1; }
        [ "$(tail -c 2 "$work/text" | od -An -tx1 | tr -d ' ')" = 0d0a ] \
            || { echo "expected $text to end with CRLF"; fail=1; }
        lines=$(tr -cd '\n' <"$work/text" | wc -c)
        crlf=$(grep -c $'\r$' "$work/text" || true)
        carriage_returns=$(tr -cd '\r' <"$work/text" | wc -c)
        { [ "$lines" -gt 1 ] && [ "$crlf" -eq "$lines" ] && [ "$carriage_returns" -eq "$lines" ]; } \
            || { echo "expected CRLF at the end of each of the $lines lines of $text, and no other CR"; fail=1; }
    done
    grep -q 'для Windows' "$work/readme" || { echo "expected the Russian part in README.txt"; fail=1; }
    # How to use the window, in both languages: the typed-data steps name its controls.
    for step in 'Запомнить размерность' 'Очистить/Заполнить 1 мн.' 'Очистить/Заполнить 2 мн.' \
        'Typed data, step by step' 'Ввод данных по шагам'; do
        grep -qF "$step" "$work/readme" || { echo "expected README.txt to give the step: $step"; fail=1; }
    done
    grep -q '^MIT License' <<<"$(unzip -p "$archive" "$name/LICENSE.txt" | sed '1s/^\xef\xbb\xbf//')" \
        || { echo "expected the licence"; fail=1; }
    ;;
msi)
    need wixl msibuild msiinfo faketime
    printf 'MZ stand-in for the 32-bit build\n' >"$work/x86.exe"
    printf 'MZ stand-in for the 64-bit build\n' >"$work/x64.exe"
    property() {
        msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"
    }
    declare -A bits_wanted=([x86]=0 [x64]=256)
    for arch in x86 x64; do
        msi=$out/setclass-$version-windows-$arch.msi
        "$source_dir/tools/windows-msi.sh" "$version" "$arch" "$work/$arch.exe" "$out"
        (cd / && TZ=Asia/Kathmandu "$source_dir/tools/windows-msi.sh" "$version" "$arch" "$work/$arch.exe" "$work/again")
        cmp -s "$msi" "$work/again/$(basename "$msi")" || { echo "two builds of the $arch installer differ"; fail=1; }
        echo "== $arch"
        msiinfo suminfo "$msi" | grep -E '^(Subject|Template|Revision)'
        [ "$(property "$msi" ProductName)" = 'Класс множество' ] || { echo "expected the product's Russian name"; fail=1; }
        [ "$(property "$msi" ProductVersion)" = "$version" ] || { echo "expected the version $version"; fail=1; }
        [ "$(property "$msi" ALLUSERS)" = 1 ] || { echo "expected an install for every user"; fail=1; }
        [ "$(property "$msi" ARPPRODUCTICON)" = setclass.ico ] || { echo "expected the icon in the installed programs"; fail=1; }
        upgrade=$(property "$msi" UpgradeCode)
        # The upgrade code never changes: a new one would leave every older install beside the new.
        case $arch in
        x86) [ "$upgrade" = '{BA4829F9-0B38-41E3-9B06-F987D3219FF9}' ] || { echo "the x86 upgrade code changed: $upgrade"; fail=1; } ;;
        x64) [ "$upgrade" = '{8AC4E304-F5A5-4D2A-8B3E-BFE613929B3D}' ] || { echo "the x64 upgrade code changed: $upgrade"; fail=1; } ;;
        esac
        grep -q "^$upgrade"$'\t\t'"$version" <<<"$(msiinfo export "$msi" Upgrade)" \
            || { echo "expected an older version to be found and replaced"; fail=1; }
        # Each architecture's entry has a name of its own, so that both installed keep both.
        case $arch in
        x86) entry='setcls86|Класс множество (x86)' ;;
        x64) entry='setclass|Класс множество' ;;
        esac
        shortcuts=$(msiinfo export "$msi" Shortcut | tr -d '\r')
        grep -q $'^StartMenuShortcut\tProgramMenuFolder\t'"$entry"$'\t' <<<"$shortcuts" \
            || { echo "expected the Start menu entry \"${entry#*|}\""; fail=1; }
        # The entry's component is kept by a registry value, its key path, of its
        # architecture's own name, under HKMU (-1): the user's registry for a user's
        # install, the machine's for a machine's.
        registry=$(msiinfo export "$msi" Registry | tr -d '\r')
        key=$(awk -F'\t' -v name="StartMenuShortcut $arch" '$3 == "Software\\setclass" && $4 == name && $6 == "StartMenu" {print $1 "\t" $2}' <<<"$registry")
        [ "${key#*$'\t'}" = -1 ] || { echo "expected the Start menu entry's value \"StartMenuShortcut $arch\" under HKMU, got: $registry"; fail=1; }
        start_menu=$(msiinfo export "$msi" Component | tr -d '\r' | awk -F'\t' '$1 == "StartMenu" {print $4 "\t" $6}')
        [ "$start_menu" = "$((4 | ${bits_wanted[$arch]}))"$'\t'"${key%%$'\t'*}" ] \
            || { echo "expected the Start menu component kept by its registry value, got: $start_menu"; fail=1; }
        # The x64 package's components are 64-bit ones (attribute 256), in the 64-bit Program Files.
        bits=$(msiinfo export "$msi" Component | tr -d '\r' | awk -F'\t' '$1 == "Program" {print $4}')
        directory=$(msiinfo export "$msi" Directory | tr -d '\r' | awk -F'\t' '$1 == "INSTALLDIR" {print $2}')
        case $arch in
        x86) { [ "$bits" = 0 ] && [ "$directory" = ProgramFilesFolder ]; } || { echo "expected a 32-bit install"; fail=1; } ;;
        x64) { [ "$bits" = 256 ] && [ "$directory" = ProgramFiles64Folder ]; } || { echo "expected a 64-bit install"; fail=1; } ;;
        esac
        mkdir -p "$work/files-$arch"
        (cd "$work/files-$arch" && msiextract "$msi" >/dev/null)
        cmp -s "$(find "$work/files-$arch" -name setclass.exe)" "$work/$arch.exe" \
            || { echo "the $arch installer's setclass.exe is not the $arch build"; fail=1; }
    done
    [ "$(property "$out/setclass-$version-windows-x86.msi" ProductCode)" != "$(property "$out/setclass-$version-windows-x64.msi" ProductCode)" ] \
        || { echo "expected a product code for each architecture"; fail=1; }
    ;;
release)
    # The README's install without a package, as a user runs it from a fresh clone: the
    # tree's files without any build, the release workflow, then the install into a prefix.
    need cmake
    mkdir -p "$out"
    copy=$(mktemp -d "$out/clone.XXXXXX")
    trap 'rm -rf "$work" "$copy"' EXIT
    if git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
        (cd "$source_dir" && git ls-files -z | while IFS= read -r -d '' file; do
            [ -e "$file" ] && printf '%s\0' "$file"; done | xargs -0 cp --parents -t "$copy")
    else
        (cd "$source_dir" && tar --exclude=./build -cf - .) | tar -xf - -C "$copy"
    fi
    (cd "$copy" && CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} cmake --workflow --preset release) \
        >"$work/built" 2>&1 || { cat "$work/built"; echo "cmake --workflow --preset release failed"; exit 1; }
    (cd "$copy" && cmake --install build/release --prefix "$work/prefix") >"$work/installed" 2>&1 \
        || { cat "$work/installed"; echo "cmake --install build/release --prefix DIR failed"; fail=1; }
    # The layout the README lists, and nothing missing from what the package holds.
    for file in "${installed_files[@]}"; do
        [ -f "$work/prefix/$file" ] || { echo "missing after the install: $file"; fail=1; }
    done
    [ -x "$work/prefix/bin/setclass" ] || { echo "bin/setclass is not executable"; fail=1; }
    grep -q '^\.SH OPTIONS' <<<"$(zcat "$work/prefix/share/man/man1/setclass.1.gz")" \
        || { echo "expected the manual page, compressed"; fail=1; }
    # A tree whose documents were never built: the install stops before it copies a file,
    # and says what to build.
    rm "$copy/build/release/dist/setclass.1.gz"
    status=0
    (cd "$copy" && cmake --install build/release --prefix "$work/half") >"$work/refused" 2>&1 || status=$?
    cat "$work/refused"
    [ "$status" -ne 0 ] || { echo "expected the install without the manual page to fail"; fail=1; }
    grep -qF 'cmake --workflow --preset release' "$work/refused" \
        || { echo "expected the refusal to say what to build"; fail=1; }
    left=0
    [ ! -d "$work/half" ] || left=$(find "$work/half" -type f | wc -l)
    [ "$left" -eq 0 ] || { echo "expected nothing installed before the refusal, found $left files"; fail=1; }
    ;;
install)
    # ./package.sh --install, as root and as a user with sudo: apt-get installs the package
    # built, straight or through sudo; a user without sudo is told what to do, and nothing
    # runs. apt-get and sudo are stand-ins that say how they were called, and this apt-get
    # unpacks the package with dpkg into a root folder of its own, so that this shared
    # machine's system is left alone; id answers for the user each row plays.
    need dpkg
    mkdir -p "$work/bin" "$work/root/var/lib/dpkg/info" "$work/root/var/lib/dpkg/updates"
    touch "$work/root/var/lib/dpkg/status"
    cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$CALLS"
case " $* " in *" install "*) ;; *) exit 0 ;; esac
for argument; do
    case $argument in
    /*.deb) dpkg --root="$ROOT" --force-not-root --force-depends --force-script-chrootless -i "$argument" >/dev/null || exit 1 ;;
    esac
done
STUB
    cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
echo "sudo $1" >>"$CALLS"
exec "$@"
STUB
    # Each row: what it is, the user id, whether sudo is there, the calls expected.
    row() {
        local bin=$work/bin-$2-$3 status=0
        rm -rf "$bin" "$work/root/usr"
        : >"$work/calls"
        mkdir -p "$bin"
        cp "$work/bin/apt-get" "$bin/"
        [ "$3" = no ] || cp "$work/bin/sudo" "$bin/"
        # shellcheck disable=SC2016 # the stand-in's own $1 and $@
        printf '#!/bin/sh\n[ "$1" = -u ] && echo %s || exec /usr/bin/id "$@"\n' "$2" >"$bin/id"
        chmod +x "$bin"/*
        # Without sudo, no other sudo on the path: the system's own folders hold the tools alone.
        CALLS=$work/calls ROOT=$work/root DEBFULLNAME=$test_name DEBEMAIL=$test_email \
            PATH="$bin:$(without_sudo)" "$source_dir/package.sh" --install "$out" \
            >"$work/said" 2>&1 </dev/null || status=$?
        if [ -n "$4" ]; then
            [ "$status" -eq 0 ] || { cat "$work/said"; echo "$1: expected the install to succeed"; fail=1; }
            [ -x "$work/root/usr/bin/setclass" ] || { echo "$1: expected usr/bin/setclass installed"; fail=1; }
            # The Debian package alone is built: no zip, no installers, nothing of the build's.
            made=$(find "$out" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort)
            [ "$made" = "$(printf '%s\n' SHA256SUMS "$(basename "$deb")" | sort)" ] \
                || { echo "$1: expected the package and SHA256SUMS alone in the folder, got: ${made//$'\n'/ }"; fail=1; }
            # shellcheck disable=SC2059 # the row's calls are a format, with the package's path for its %s
            [ "$(cat "$work/calls")" = "$(printf "$4" "$deb")" ] \
                || { echo "$1: expected the calls:"; printf "$4\n" "$deb"; echo "got:"; cat "$work/calls"; fail=1; }
        else
            [ "$status" -ne 0 ] || { echo "$1: expected a failure"; fail=1; }
            [ ! -s "$work/calls" ] || { echo "$1: expected nothing run, got:"; cat "$work/calls"; fail=1; }
            grep -q sudo <<<"$(tail -n 1 "$work/said")" || { cat "$work/said"; echo "$1: expected a sentence naming sudo"; fail=1; }
        fi
    }
    # The system's folders as PATH, with a folder of links to all but sudo in place of any
    # that holds sudo.
    without_sudo() {
        local folder path=
        mkdir -p "$work/nosudo"
        for folder in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
            [ -d "$folder" ] || continue
            if [ -e "$folder/sudo" ]; then
                find "$folder" -maxdepth 1 ! -name sudo ! -type d -exec ln -sf -t "$work/nosudo" {} + 2>/dev/null
                path=$path:$work/nosudo
            else
                path=$path:$folder
            fi
        done
        echo "${path#:}"
    }
    install="apt-get -o DPkg::Lock::Timeout=600 install -y %s"
    row "as root, without sudo" 0 no "$install"
    row "as root, with sudo" 0 yes "$install"
    row "as a user with sudo" 1000 yes "sudo apt-get\\n$install"
    row "as a user without sudo" 1000 no ""
    ;;
*)
    echo "unknown check: $what"; exit 2
    ;;
esac
exit $fail
