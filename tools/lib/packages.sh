# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034 # the lists of packages are read by the scripts that source this file
# Sourced by the project's commands: installs, with apt-get, whichever of the
# named Debian packages this machine lacks.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        grep -q 'ok installed' <<<"$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]} ..."
    waiting_for_lock as_root apt-get -o DPkg::Lock::Timeout="$PACKAGE_LOCK_SECONDS" update -qq
    waiting_for_lock as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$PACKAGE_LOCK_SECONDS" \
        install -y -qq "${missing[@]}" >/dev/null
}

# A fresh desktop often runs its own updates at boot, and holds the package manager's
# lock meanwhile: apt-get waits for it, up to this long, rather than failing with
# "Could not get lock".
PACKAGE_LOCK_SECONDS=600

# Runs a command as root, through sudo where this is not root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Runs a command of the package manager's, again and again while it fails only for a
# lock that another holds, until PACKAGE_LOCK_SECONDS have passed: apt-get waits for
# dpkg's own lock, but the lock of the package lists (apt-get update) and dpkg run by
# itself fail at once.
waiting_for_lock() {
    local deadline=$((SECONDS + PACKAGE_LOCK_SECONDS)) errors status told=no
    errors=$(mktemp)
    while :; do
        status=0
        "$@" 2>"$errors" || status=$?
        if [ "$status" -eq 0 ] || ! grep -qiE 'could not get lock|unable to lock|lock.*(held|locked)' "$errors" ||
            [ "$SECONDS" -ge "$deadline" ]; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        if [ "$told" = no ]; then
            echo "Another program holds the package manager's lock: waiting for it (at most $PACKAGE_LOCK_SECONDS seconds) ..." >&2
            told=yes
        fi
        sleep 2
    done
}

# Whether this user can install a package: root can, and a user through sudo. Without
# either, says in one sentence what to do instead.
can_install_packages() {
    [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null && return 0
    echo "Installing a package needs root: run this again as root, or with sudo installed." >&2
    return 1
}

# Installs a package file with apt-get, which fetches what it depends on from the
# archive: as root straight, else through sudo.
install_package_file() {
    can_install_packages || return 1
    waiting_for_lock as_root apt-get -o DPkg::Lock::Timeout="$PACKAGE_LOCK_SECONDS" install -y "$(realpath "$1")"
}

# What building the program needs; the Liberation fonts stand in for the design's font;
# xcb's headers (which qt6-base-dev brings too) let the window system's close through
# while a box is up.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev libxcb1-dev fonts-liberation2)

# What making the Debian package needs besides (dpkg-shlibdeps, dpkg-buildflags, and
# file, with which CPack finds the executables to read the libraries from), and
# what making the Windows zip needs.
PACKAGE_PACKAGES=(dpkg-dev file)
ZIP_PACKAGES=(zip)
# What making the Windows installers needs: msitools' wixl, which builds an MSI from a
# WiX source, msibuild and msiinfo, which change and read one, and faketime, which
# gives them the commit's time to write.
MSI_PACKAGES=(wixl msitools faketime)

# What the benchmarks need besides: Google's benchmark library, GNU time for the peak
# memory, valgrind, whose callgrind counts a start's instructions, and an X server with
# a window manager and its probe, for the start as a desktop has it.
BENCH_PACKAGES=(libbenchmark-dev time valgrind xvfb openbox x11-utils)

# What the test suite needs besides: Qt 5.15 for the second build, an X server, a
# window manager, its probe, the X11 headers and xdotool's keys for the run of the real executable,
# the desktop entry checker, clang with its fuzzer runtime, doctest, Qt's own
# translations, and a face of other widths than the design's for the font fallback;
# for the packages' tests, what makes them, lintian, the software centre's checker
# and unzip; Qt's platform headers, through which the Qt tests switch its accessibility on
# as a screen reader does, on a platform that has none; shellcheck, over every script.
TEST_PACKAGES=(qtbase5-dev qt6-base-private-dev qtbase5-private-dev xvfb openbox x11-utils libx11-dev xdotool desktop-file-utils clang libclang-rt-14-dev
    doctest-dev qt6-translations-l10n qttranslations5-l10n fonts-dejavu-core
    "${PACKAGE_PACKAGES[@]}" "${ZIP_PACKAGES[@]}" lintian appstream unzip shellcheck)

# What the soak needs besides the suites' own (tools/soak.sh, not run by ./test.sh):
# stress-ng, which keeps every core busy while the tests run over and over.
SOAK_PACKAGES=(stress-ng)

# What building for Windows needs: Debian's MinGW-w64 cross compilers for 32-bit and
# 64-bit Windows, in their win32 thread model (the posix model's winpthread needs Windows
# Vista), with their binutils (windres, objdump).
WINDOWS_PACKAGES=(cmake make g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686
    binutils-mingw-w64-x86-64)

# What building for a web browser needs: Debian's emscripten, node (which emscripten
# brings too, and which runs the window's markup code as the build writes the page), the
# build tools, and python3, whose small web server serves the page.
WEB_PACKAGES=(cmake make emscripten nodejs python3)

# What testing the page needs besides: the three engines, Debian's chromium (driven
# through its DevTools protocol) and firefox-esr (through WebDriver BiDi), both by
# puppeteer-core from npm, and WebKitGTK's MiniBrowser (in libwebkit2gtk-4.1-0) through
# WebKitWebDriver on an X server of its own; and doctest. npm itself comes with some
# builds of node; see ensure_npm.
WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb doctest-dev)

# Debian's node has npm in a package of its own; other builds of node bring their own.
ensure_npm() {
    command -v npm >/dev/null || ensure_packages npm
}

# What testing the Windows build needs besides: Wine for 64-bit programs, an X server,
# a window manager and its probe, the compiler and X11 headers that build the probe,
# and what makes the installers that are installed under Wine.
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb openbox x11-utils g++ libx11-dev doctest-dev "${MSI_PACKAGES[@]}")

# What the screen-reader test needs: Debian's Orca with speech-dispatcher and espeak-ng,
# the accessibility bus, a D-Bus session, an X server with a window manager and its
# probe, real key events, both browsers, and the Russian locale its users hear.
READER_TEST_PACKAGES=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng at-spi2-core dbus
    xvfb openbox x11-utils x11-xserver-utils xdotool chromium firefox-esr locales procps util-linux python3
    python3-gi gir1.2-atspi-2.0)

# Generates the named locale where the machine lacks it (Debian's locales ship none
# but C).
ensure_locale() {
    local name=$1
    grep -qix "$(echo "${name/UTF-8/utf8}" | tr -d '-')" <<<"$(locale -a 2>/dev/null | tr -d '-')" && return 0
    echo "Generating the $name locale ..."
    as_root localedef -i "${name%%.*}" -f "${name#*.}" "$name"
    # Named in locale.gen too, so that the locales package, which makes the locales anew
    # from that list whenever it or the C library is upgraded, keeps it.
    if [ -f /etc/locale.gen ] && ! grep -qx "$name ${name#*.}" /etc/locale.gen; then
        echo "$name ${name#*.}" | as_root tee -a /etc/locale.gen >/dev/null
    fi
}
