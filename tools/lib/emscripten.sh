# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that build for a web browser: the presets find emscripten's
# CMake toolchain where this machine's emscripten keeps it, and Debian's node finds
# the modules of Debian's own folder, which emscripten's optimiser needs.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
CMAKE_TOOLCHAIN_FILE=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
export CMAKE_TOOLCHAIN_FILE
