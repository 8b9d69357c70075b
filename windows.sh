#!/usr/bin/env bash
# Builds the program for Windows with Debian's MinGW-w64 and puts both executables
# in one folder: build/windows/win32/setclass.exe for 32-bit Windows and
# build/windows/win64/setclass.exe for 64-bit Windows. Each is one file, statically
# linked, that needs nothing but Windows.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${WINDOWS_PACKAGES[@]}"

jobs=$(nproc)
for target in win32:i686 win64:x86_64; do
    name=${target%%:*}
    arch=${target#*:}
    echo "== $name"
    cmake -S . -B "build/mingw-$arch" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-w64-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DSETCLASS_WERROR=ON \
        -DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL=-s -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$PWD/build/windows/$name" >/dev/null
    cmake --build "build/mingw-$arch" -j "$jobs" --target setclass
done
ls -l build/windows/win32/setclass.exe build/windows/win64/setclass.exe
