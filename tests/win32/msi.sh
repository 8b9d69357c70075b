#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer as an administrator deploys it, under Wine in a fresh prefix:
# an older version installed silently, then this one over it, which replaces it; the
# program, its Start menu entry and its entry among the installed programs present;
# the program started from where it was installed passes the smoke test; then removed
# silently, which leaves nothing behind: no file, no shortcut, no registry entry.
#   msi.sh x86|x64 SETCLASS_EXE VERSION [--no-run REASON]
# With --no-run, the installed program is not started, for the reason given (a 32-bit
# package's install checked under a Wine that runs no 32-bit program); the run says so.
# A missing tool skips the test (status 77).
set -uo pipefail
arch=$1
exe=$(realpath "$2")
version=$3
no_run=
[ "${4:-}" = --no-run ] && no_run=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
for tool in wixl msibuild msiinfo faketime wine; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: the installer's test is skipped"; exit 77; }
done
source "$here/wine.sh"

fail=0
failed() {
    echo "FAILED: $*"
    fail=1
}
step() {
    echo "== $*"
}

# This version's package, and an older one whose program is told apart by a byte
# more at its end (which Windows never reads), to see which one is installed.
packages=$wine_work/packages
cp "$exe" "$wine_work/older.exe"
printf 'older' >>"$wine_work/older.exe"
older_version=0.9
"$source_dir/tools/windows-msi.sh" "$older_version" "$arch" "$wine_work/older.exe" "$packages/older" >/dev/null || exit 1
"$source_dir/tools/windows-msi.sh" "$version" "$arch" "$exe" "$packages" >/dev/null || exit 1
older_msi=$packages/older/setclass-$older_version-windows-$arch.msi
msi=$packages/setclass-$version-windows-$arch.msi
product_code() {
    msiinfo export "$1" Property | tr -d '\r{}' | sed -n 's/^ProductCode\t//p'
}
# The program's file carries its version into the package, which Windows Installer
# compares with an installed file's.
file_row=$(msiinfo export "$msi" File | tr -d '\r' | awk -F'\t' '$1 == "setclass.exe" {print $5}')
[[ $file_row == "$version".* ]] || { echo "expected setclass.exe's version $version.x.x in the File table, got '$file_row'"; exit 1; }
older_code=$(product_code "$older_msi")
code=$(product_code "$msi")
{ [ -n "$older_code" ] && [ -n "$code" ] && [ "$older_code" != "$code" ]; } \
    || { echo "expected two product codes, got '$older_code' and '$code'"; exit 1; }

start_xvfb || exit 1
make_prefix || exit 1
drive=$WINEPREFIX/drive_c
if [ "$arch" = x86 ] && [ -d "$drive/Program Files (x86)" ]; then
    folder='Program Files (x86)'
else
    folder='Program Files'
fi
installed=$drive/$folder/setclass
# Wine puts a machine's Start menu entries into the user's menu; Windows, into the
# menu of all users.
case $arch in
x86) shortcut_name='Класс множество (x86).lnk' ;;
*) shortcut_name='Класс множество.lnk' ;;
esac
shortcuts=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$shortcut_name"
    "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$shortcut_name")
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

msiexec() {
    local status=0
    timeout 120 wine msiexec "$@" >"$wine_work/msiexec.log" 2>&1 || status=$?
    wineserver -w
    return "$status"
}

# The installed programs' entry of a product, as reg export gives it (UTF-8 here),
# in whichever view of the registry it is (in entry_view); nothing where there is none.
entry() {
    local view
    for view in 64 32; do
        rm -f "$drive/entry.reg"
        if wine reg export "$uninstall\\{$1}" 'C:\entry.reg' /y "/reg:$view" >/dev/null 2>&1 &&
            [ -f "$drive/entry.reg" ]; then
            iconv -f UTF-16LE -t UTF-8 "$drive/entry.reg" | tr -d '\r'
            rm -f "$drive/entry.reg"
            entry_view=$view
            return 0
        fi
    done
    return 1
}
value() {
    sed -n "s/^\"$1\"=\(.*\)$/\1/p"
}

check_installed() {
    local wanted_code=$1 wanted_version=$2 wanted_exe=$3 text found=
    [ -f "$installed/setclass.exe" ] || failed "no $folder\\setclass\\setclass.exe"
    cmp -s "$installed/setclass.exe" "$wanted_exe" || failed "$folder\\setclass\\setclass.exe is not version $wanted_version's"
    [ -f "$installed/LICENSE.txt" ] || failed "no $folder\\setclass\\LICENSE.txt"
    for link in "${shortcuts[@]}"; do
        [ -f "$link" ] && found=$link
    done
    if [ -z "$found" ]; then
        failed "no Start menu entry \"${shortcut_name%.lnk}\""
    else
        echo "Start menu entry: ${found#"$drive/"}"
        { strings -a "$found"; strings -a -e l "$found"; } >"$wine_work/link.txt"
        grep -qiF "setclass\\setclass.exe" "$wine_work/link.txt" \
            || failed "the Start menu entry does not start $folder\\setclass\\setclass.exe: it names $(tr -s '\n' ' ' <"$wine_work/link.txt")"
    fi
    [ -f "$drive/windows/Installer/{$wanted_code}/setclass.ico" ] || failed "the entry's icon is not there"
    entry_view=
    if ! entry "$wanted_code" >"$wine_work/entry.txt"; then
        failed "no entry {$wanted_code} among the installed programs"
        return
    fi
    text=$(cat "$wine_work/entry.txt")
    echo "$text" | grep -E '^"(DisplayName|DisplayVersion|Publisher|DisplayIcon|NoModify)"'
    [ "$(echo "$text" | value DisplayName)" = '"Класс множество"' ] || failed "the entry's name is not \"Класс множество\""
    [ "$(echo "$text" | value DisplayVersion)" = "\"$wanted_version\"" ] || failed "the entry's version is not $wanted_version"
    [ "$(echo "$text" | value Publisher)" = '"the setclass developers"' ] || failed "the entry names no publisher"
    [ "$(echo "$text" | value NoModify)" = dword:00000001 ] || failed "the entry offers a change the package has none of"
    grep -qiF "MsiExec.exe /X{$wanted_code}" \
        <<<"$(wine reg query "$uninstall\\{$wanted_code}" /v UninstallString "/reg:$entry_view" 2>/dev/null | tr -d '\r')" \
        || failed "the entry's removal is not msiexec's"
}

step "the older version ($older_version), installed silently for the machine"
msiexec /i "$(winepath -w "$older_msi")" /qn || failed "msiexec /i of the older version ended with status $?"
check_installed "$older_code" "$older_version" "$wine_work/older.exe"

step "this version ($version) over it: the older one is replaced"
msiexec /i "$(winepath -w "$msi")" /qn || failed "msiexec /i ended with status $?"
check_installed "$code" "$version" "$exe"
entry "$older_code" >/dev/null && failed "the older version's entry is still there"

if [ -n "$no_run" ]; then
    step "the installed program's smoke test: skipped, $no_run"
else
    step "the program started from where it was installed"
    wineserver -w
    SETCLASS_SMOKE_PREFIX=$WINEPREFIX "$here/smoke.sh" "C:\\$folder\\setclass\\setclass.exe" || failed "the installed program's smoke test"
    wineserver -k 2>/dev/null
    wineserver -w
fi

step "removed silently: nothing is left"
msiexec /x "$(winepath -w "$msi")" /qn || failed "msiexec /x ended with status $?"
[ -e "$installed" ] && failed "$folder\\setclass is still there: $(ls -A "$installed")"
for link in "${shortcuts[@]}"; do
    [ -e "$link" ] && failed "the Start menu entry is still there: ${link#"$drive/"}"
done
for product in "$code" "$older_code"; do
    entry "$product" >/dev/null && failed "the entry {$product} is still among the installed programs"
    [ -e "$drive/windows/Installer/{$product}" ] && failed "the installer's copy of the icon is still there"
done
for view in 64 32; do
    wine reg query 'HKLM\Software\setclass' "/reg:$view" >/dev/null 2>&1 && failed "HKLM\\Software\\setclass is still there"
done

if [ "$fail" -ne 0 ]; then
    echo "msiexec's last words:"
    cat "$wine_work/msiexec.log"
    exit 1
fi
echo "The $arch installer installs, replaces an older version and leaves nothing behind"
