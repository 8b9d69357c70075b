#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows installer for one architecture with msitools' wixl, from
# dist/windows/setclass.wxs:
#   windows-msi.sh VERSION x86|x64 SETCLASS_EXE OUT_FOLDER   makes
#   OUT_FOLDER/setclass-VERSION-windows-ARCH.msi
# It installs setclass.exe and LICENSE.txt into Program Files\setclass for every user,
# with a Start menu entry and an entry among the installed programs, silently too:
#   msiexec /i setclass-VERSION-windows-x64.msi /qn     msiexec /x ... /qn
# The same files give the same MSI, byte for byte: the codes that Windows Installer
# tells packages and products apart by come from the version, the architecture and
# the files, never from chance, and every time in the file (the summary's, each file's
# in the cabinet) is the last commit's (SOURCE_DATE_EPOCH). With SETCLASS_HOMEPAGE set,
# the entry among the installed programs links to it.
set -euo pipefail
source "$(dirname "$0")/lib/source-date.sh"
[ $# -eq 4 ] || { echo "usage: $0 VERSION x86|x64 SETCLASS_EXE OUT_FOLDER" >&2; exit 2; }
version=$1
arch=$2
exe=$(realpath "$3")
out=$(realpath -m "$4")
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# The codes that stay: one upgrade code per architecture, which every version of it
# carries, so that a newer one finds and replaces an older; and the components', each
# of which always holds the same files in the same place.
case $arch in
x64)
    upgrade_code=8AC4E304-F5A5-4D2A-8B3E-BFE613929B3D
    program_component=559AF2FB-FE01-4165-8EC8-7EED5D5FC00E
    start_menu_component=CC694DD2-CB86-4AFE-953C-75B6F7D9ABAB
    program_files=ProgramFiles64Folder
    win64=yes
    platform=x64
    # The Start menu entry's 8.3 name and its name, told apart from the 32-bit one's.
    shortcut='setclass|Класс множество'
    ;;
x86)
    upgrade_code=BA4829F9-0B38-41E3-9B06-F987D3219FF9
    program_component=5F0B024F-5667-458F-BDC3-D2B488B02142
    start_menu_component=EFB9DD55-EEF8-43FF-BD70-BF8BAE58A433
    program_files=ProgramFilesFolder
    win64=no
    platform=Intel
    shortcut='setcls86|Класс множество (x86)'
    ;;
*)
    echo "$0: the architecture is x86 or x64, not $arch" >&2
    exit 2
    ;;
esac

# A code named by its text: the same text gives the same code, another text another
# (the digits of its SHA-1, with the marks of a name-based UUID).
code_of() {
    local hash
    hash=$(printf 'setclass installer: %s' "$1" | sha1sum | tr a-f A-F)
    printf '%s-%s-5%s-%X%s-%s\n' "${hash:0:8}" "${hash:8:4}" "${hash:13:3}" \
        $(((0x${hash:16:1} & 3) | 8)) "${hash:17:3}" "${hash:20:12}"
}

# The version the program carries in its resource (VS_FIXEDFILEINFO, after its
# signature), which Windows Installer compares with an installed file's before it
# replaces it; none for a file without one.
file_version() {
    local offset words
    offset=$(LC_ALL=C grep -obUaP -m1 '\xbd\x04\xef\xfe' "$1" || true)
    [ -n "$offset" ] || return 0
    read -r -a words <<<"$(od -An -tu4 -j $((${offset%%:*} + 8)) -N8 "$1")"
    printf '%d.%d.%d.%d\n' $((words[0] >> 16)) $((words[0] & 0xffff)) $((words[1] >> 16)) $((words[1] & 0xffff))
}
exe_version=$(file_version "$exe")

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$exe" "$stage/setclass.exe"
cp "$source_dir/forms/win32/setclass.ico" "$stage/setclass.ico"
cp "$source_dir/dist/windows/setclass.wxs" "$stage/setclass.wxs"
# Notepad on older Windows shows a text file as UTF-8 only after a byte-order mark,
# and breaks its lines only at CRLF.
{ printf '\xef\xbb\xbf'; sed -e 's/$/\r/' "$source_dir/LICENSE"; } >"$stage/LICENSE.txt"
chmod 644 "$stage"/*
touch --date="@$SOURCE_DATE_EPOCH" "$stage"/*

# Each version is a product of its own; each distinct file a package of its own.
product_code=$(code_of "product $arch $version")
package_code=$(code_of "package $arch $version $(cd "$stage" && sha256sum setclass.exe setclass.ico setclass.wxs LICENSE.txt | sha256sum)")

name=setclass-$version-windows-$arch
msi=$out/$name.msi
mkdir -p "$out"
rm -f "$msi"
# wixl and msibuild write the time they run at: that is the commit's here, held
# still, in UTC.
at_commit_time() {
    TZ=UTC faketime -f "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" "$@"
}
(
    cd "$stage"
    at_commit_time wixl --arch "$arch" -D Version="$version" -D ProductCode="$product_code" \
        -D UpgradeCode="$upgrade_code" -D ProgramComponent="$program_component" \
        -D StartMenuComponent="$start_menu_component" -D ProgramFilesFolder="$program_files" \
        -D Win64="$win64" -D Arch="$arch" -D ShortcutName="${shortcut%%|*}" \
        -D HomePage="${SETCLASS_HOMEPAGE:-}" -o "$stage/setclass.msi" setclass.wxs \
        2> >(grep -v 'GLib-GIO-CRITICAL\|^$' >&2)
    # The tables in the Cyrillic code page, then the Russian names into them; the
    # summary's package code, which wixl makes up, and its languages.
    printf '\r\n\r\n1251\t_ForceCodepage\r\n' >_ForceCodepage.idt
    at_commit_time msibuild setclass.msi -i _ForceCodepage.idt \
        -q "UPDATE \`Property\` SET \`Value\` = 'Класс множество' WHERE \`Property\` = 'ProductName'" \
        -q "UPDATE \`Property\` SET \`Value\` = 'Два множества целых чисел, их объединение и пересечение' WHERE \`Property\` = 'ARPCOMMENTS'" \
        -q "UPDATE \`Shortcut\` SET \`Name\` = '$shortcut' WHERE \`Shortcut\` = 'StartMenuShortcut'" \
        -q "UPDATE \`LaunchCondition\` SET \`Description\` = 'Уже установлена более новая версия программы «Класс множество».' WHERE \`Condition\` = 'NOT WIX_DOWNGRADE_DETECTED'" \
        -s "setclass $version" "the setclass developers" "$platform;1049" "{$package_code}"
    # wixl writes the root HKMU as 4, which Windows Installer does not know: its
    # number is -1.
    at_commit_time msibuild setclass.msi \
        -q "UPDATE \`Registry\` SET \`Root\` = -1 WHERE \`Component_\` = 'StartMenu'"
    # A file with a version is compared by it, and carries no hash.
    if [ -n "$exe_version" ]; then
        at_commit_time msibuild setclass.msi \
            -q "UPDATE \`File\` SET \`Version\` = '$exe_version' WHERE \`File\` = 'setclass.exe'" \
            -q "DELETE FROM \`MsiFileHash\` WHERE \`File_\` = 'setclass.exe'"
    fi
)
mv "$stage/setclass.msi" "$msi"
echo "Windows installer for $arch (msiexec /i $name.msi /qn installs it for every user): $msi"
