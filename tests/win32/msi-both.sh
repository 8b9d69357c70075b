#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Both Windows installers on one 64-bit machine, under Wine in a fresh prefix: the
# 32-bit and the 64-bit package installed side by side, each with its own Start
# menu entry starting its own program; each removed in turn, which takes its own
# files, entry and shortcut and leaves the other's as they were.
#   msi-both.sh SETCLASS_EXE VERSION
# Both packages hold the program given: what is checked is where each puts it. A
# missing tool skips the test (status 77).
set -uo pipefail
exe=$(realpath "$1")
version=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
for tool in wixl msibuild msiinfo faketime wine; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: the installers' test is skipped"; exit 77; }
done
# shellcheck source=tests/win32/wine.sh
source "$here/wine.sh"

fail=0
failed() {
    echo "FAILED: $*"
    fail=1
}

declare -A msi code folder link
for arch in x86 x64; do
    "$source_dir/tools/windows-msi.sh" "$version" "$arch" "$exe" "$wine_work/packages" >/dev/null || exit 1
    msi[$arch]=$wine_work/packages/setclass-$version-windows-$arch.msi
    code[$arch]=$(msiinfo export "${msi[$arch]}" Property | tr -d '\r{}' | sed -n 's/^ProductCode\t//p')
done

start_xvfb || exit 1
make_prefix || exit 1
drive=$WINEPREFIX/drive_c
[ -d "$drive/Program Files (x86)" ] || { echo "this Wine prefix is not a 64-bit one: the test is skipped"; exit 77; }
folder[x86]="$drive/Program Files (x86)/setclass"
folder[x64]="$drive/Program Files/setclass"
# Wine puts a machine's Start menu entries into the user's menu; Windows, into the
# menu of all users: whichever holds it.
menus=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
    "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
declare -A entry_name=([x86]='Класс множество (x86)' [x64]='Класс множество')
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

msiexec() {
    local status=0
    timeout 120 wine msiexec "$@" >"$wine_work/msiexec.log" 2>&1 || status=$?
    wineserver -w
    return "$status"
}

# The Start menu entry of an architecture, in whichever menu holds it; nothing where none.
shortcut_of() {
    local menu
    for menu in "${menus[@]}"; do
        [ -f "$menu/${entry_name[$1]}.lnk" ] && { echo "$menu/${entry_name[$1]}.lnk"; return 0; }
    done
    return 1
}

# The folder a shortcut starts its program from, as its file names it.
starts_from() {
    { strings -a "$1"; strings -a -e l "$1"; } >"$wine_work/link.txt"
    if grep -qiF 'Program Files (x86)\setclass\setclass.exe' "$wine_work/link.txt"; then
        echo x86
    elif grep -qiF 'Program Files\setclass\setclass.exe' "$wine_work/link.txt"; then
        echo x64
    fi
}

installed() {
    local view found=
    for view in 64 32; do
        wine reg query "$uninstall\\{${code[$1]}}" "/reg:$view" >/dev/null 2>&1 && found=1
    done
    [ -n "$found" ]
}

# Checks that an architecture's package is in (wanted=in) or gone (wanted=out).
check() {
    local arch=$1 wanted=$2 link
    if [ "$wanted" = in ]; then
        [ -f "${folder[$arch]}/setclass.exe" ] || failed "the $arch program is not in ${folder[$arch]#"$drive/"}"
        if link=$(shortcut_of "$arch"); then
            [ "$(starts_from "$link")" = "$arch" ] || failed "the Start menu entry \"${entry_name[$arch]}\" does not start the $arch program"
        else
            failed "no Start menu entry \"${entry_name[$arch]}\""
        fi
        installed "$arch" || failed "no $arch entry among the installed programs"
    else
        [ -e "${folder[$arch]}" ] && failed "${folder[$arch]#"$drive/"} is still there"
        shortcut_of "$arch" >/dev/null && failed "the Start menu entry \"${entry_name[$arch]}\" is still there"
        installed "$arch" && failed "the $arch entry is still among the installed programs"
    fi
}

install() {
    msiexec /i "$(winepath -w "${msi[$1]}")" /qn || failed "msiexec /i of the $1 package ended with status $?"
}
remove() {
    msiexec /x "$(winepath -w "${msi[$1]}")" /qn || failed "msiexec /x of the $1 package ended with status $?"
}

echo "== both installed, the 64-bit package first"
install x64
install x86
check x64 in
check x86 in
echo "== the 64-bit package removed: the 32-bit one keeps its entry and its files"
remove x64
check x64 out
check x86 in
echo "== the 64-bit package again, then the 32-bit one removed: the 64-bit one keeps its own"
install x64
remove x86
check x86 out
check x64 in
echo "== the 64-bit package removed too: nothing is left"
remove x64
check x64 out
check x86 out
for view in 64 32; do
    wine reg query 'HKLM\Software\setclass' "/reg:$view" >/dev/null 2>&1 && failed "HKLM\\Software\\setclass is still there"
done
wine reg query 'HKCU\Software\setclass' >/dev/null 2>&1 && failed "HKCU\\Software\\setclass is still there"

if [ "$fail" -ne 0 ]; then
    echo "msiexec's last words:"
    cat "$wine_work/msiexec.log"
    exit 1
fi
echo "Both installers stand side by side, each with its own Start menu entry, and each leaves only with its own package"
