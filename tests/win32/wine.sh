# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that run the Windows build under Wine: a private X server
# and a fresh Wine prefix, both gone when the script ends. Wine's debug channels
# stay off, so that only what the program itself says shows; the messages of a
# failed start are kept in the work folder and printed.

export WINEDEBUG=-all
# No prompts to install Mono or Gecko, which the program needs neither of, and no
# debugger that would wait for someone on a crash. SETCLASS_WINE_NATIVE, where a test
# sets it, names DLLs that Wine is to take from the file its search finds first, as
# Windows does, rather than its own code under that file's name.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d${SETCLASS_WINE_NATIVE:+;$SETCLASS_WINE_NATIVE=n,b}"

wine_work=$(mktemp -d)
wine_server_pid=
wine_own_prefix=

wine_cleanup() {
    if [ -n "$wine_own_prefix" ]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    if [ -n "$wine_server_pid" ]; then
        kill "$wine_server_pid" 2>/dev/null || true
    fi
    rm -rf "$wine_work"
}
trap wine_cleanup EXIT

# Starts Xvfb on a free display, with a screen of the size given (1024x768 unless
# told), and points DISPLAY at it.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$wine_work/display" 2>"$wine_work/xvfb.log" &
    wine_server_pid=$!
    for _ in $(seq 100); do
        [ -s "$wine_work/display" ] && break
        sleep 0.1
    done
    [ -s "$wine_work/display" ] || { echo "Xvfb did not start:"; cat "$wine_work/xvfb.log"; return 1; }
    DISPLAY=":$(cat "$wine_work/display")"
    export DISPLAY
}

# Makes a fresh prefix in the work folder and points WINEPREFIX at it. Windows draws
# its windows' frames itself, so Wine is asked to draw them too instead of leaving
# them to the X window manager: the outer frame is then the size the program asked
# for. With "unmanaged", Wine also places and activates its windows itself, as on
# a server with no window manager it must: it then has no window manager to wait for.
# SETCLASS_WINE_DPI, where it is set, gives the screen's dots per inch (144 for 150 %).
make_prefix() {
    export WINEPREFIX="$wine_work/prefix"
    wine_own_prefix=1
    local key='HKCU\Software\Wine\X11 Driver'
    {
        wine wineboot --init &&
            wine reg add "$key" /v Decorated /d N /f &&
            if [ "${1:-}" = unmanaged ]; then wine reg add "$key" /v Managed /d N /f; fi &&
            if [ -n "${SETCLASS_WINE_DPI:-}" ]; then
                wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$SETCLASS_WINE_DPI" /f &&
                    wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$SETCLASS_WINE_DPI" /f &&
                    wineserver -w
            fi
    } >"$wine_work/wineboot.log" 2>&1 || {
        echo "the Wine prefix could not be made:"
        cat "$wine_work/wineboot.log"
        return 1
    }
}
