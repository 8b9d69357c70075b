#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layers keep to what the build cannot hold them to. The build keeps the toolkits'
# and the ports' headers from the model, the conversion, the shared leaf, the window
# unit and the entry file (the layers_probe tests show it); here: that none of them
# includes X11, whose headers every Linux compiler finds, that the API's own files
# name no window library, though the port they are compiled with has its toolkit at
# hand; that none of them has a platform #if; that nothing below the API (the bases,
# the ports, the driver's primitives) includes it or the driver's API; that the shared
# leaf includes nothing of the project above it, not even by a relative path; and that
# the tests of the model, the conversion and the shared leaf run without a window
# library.
set -uo pipefail
source_dir=$1
shift
fail=0
hits=$(grep -nE '^\s*#\s*include\s*[<"]X11/[^>"]*[>"]' \
    "$source_dir"/src/*.h "$source_dir"/src/*.cpp "$source_dir"/forms/common/*.h "$source_dir"/forms/common/*.cpp
    grep -nE '^\s*#\s*include\s*[<"](Q[A-Za-z]*|qt[^>"]*|windows\.h|commctrl\.h|X11/[^>"]*|emscripten[^>"]*)[>"]' \
    "$source_dir"/forms/*.h "$source_dir"/forms/*.cpp)
if [ -n "$hits" ]; then
    echo "a window library's header above the layer:"
    echo "$hits"
    fail=1
fi
hits=$(grep -nE '^\s*#\s*if.*(Q_OS|_WIN32|WIN32|__linux__|QT_VERSION|__EMSCRIPTEN__|EMSCRIPTEN)' \
    "$source_dir"/src/*.h "$source_dir"/src/*.cpp "$source_dir"/forms/*.h "$source_dir"/forms/common/*.h "$source_dir"/forms/common/*.cpp)
if [ -n "$hits" ]; then
    echo "a platform #if above the layer:"
    echo "$hits"
    fail=1
fi
# Below the API, nothing includes it or the test driver's API: the bases, the contract
# the ports meet, the driver's primitives and what they speak of, and every port's file.
# What a handler leaves is settled in the bases, not by a call back up into the API.
for file in "$source_dir"/forms/NativeFormBase.* "$source_dir"/forms/NativeControlBase.* \
    "$source_dir"/forms/Port.h "$source_dir"/forms/DriverPort.h "$source_dir"/forms/DriverTypes.h \
    "$source_dir"/forms/qt/* "$source_dir"/forms/win32/* "$source_dir"/forms/web/*; do
    case $file in *.h | *.cpp) ;; *) continue ;; esac
    hits=$(grep -nE '^\s*#\s*include\s*"(Forms|FormDriver)\.h"' "$file")
    if [ -n "$hits" ]; then
        echo "below the API, $(basename "$file") includes what stands above it: $hits"
        fail=1
    fi
done
# The leaf names only its own headers and the standard library's.
for file in "$source_dir"/forms/common/*.h "$source_dir"/forms/common/*.cpp; do
    while read -r header; do
        if [ ! -e "$source_dir/forms/common/$header" ]; then
            echo "the shared leaf includes what stands above it: $(basename "$file") includes $header"
            fail=1
        fi
    done < <(sed -nE 's/^\s*#\s*include\s*"([^"]+)".*/\1/p' "$file")
done
for program in "$@"; do
    if grep -qiE 'libQt|libX11' <<<"$(ldd "$program" 2>/dev/null)"; then
        echo "$(basename "$program") links a window library"
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "the layers keep to what they may know"
exit $fail
