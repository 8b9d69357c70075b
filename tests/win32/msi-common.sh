# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the installers' tests share, sourced by msi.sh and msi-both.sh after they set
# `here`: the tools they need (a missing one skips the test, status 77), a Wine
# prefix's helpers, msiexec with its log, and the failure record.
# shellcheck disable=SC2154 # `here` is the sourcing script's folder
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

# shellcheck disable=SC2034 # read by the sourcing scripts
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

product_code() {
    msiinfo export "$1" Property | tr -d '\r{}' | sed -n 's/^ProductCode\t//p'
}

# A package's build, as the release makes it: msi_build VERSION ARCH EXE FOLDER.
msi_build() {
    "$source_dir/tools/windows-msi.sh" "$@" >/dev/null
}

# msiexec waited for to its end, its words kept for a failure's report.
msiexec() {
    local status=0
    timeout 120 wine msiexec "$@" >"$wine_work/msiexec.log" 2>&1 || status=$?
    wineserver -w
    return "$status"
}

# The Start menu folders an entry may be in: Wine puts a machine's entries into the
# user's menu; Windows, into the menu of all users. Set after make_prefix.
start_menus() {
    # shellcheck disable=SC2034 # read by the sourcing scripts
    menus=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
        "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
}

# The test's status, with msiexec's last words after a failure.
finish() {
    if [ "$fail" -ne 0 ]; then
        echo "msiexec's last words:"
        cat "$wine_work/msiexec.log"
        exit 1
    fi
    echo "$1"
}
