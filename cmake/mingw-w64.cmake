# SPDX-License-Identifier: MIT
# Debian's MinGW-w64 cross compiler for the Windows that CMAKE_SYSTEM_PROCESSOR names;
# included by the toolchain file of each. The program comes out as one GUI executable
# that imports nothing but the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(toolchain_prefix ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
# The posix thread model, for the whole standard library (std::mutex and the
# like); -static below links its winpthread into the executable, not beside it.
find_program(CMAKE_C_COMPILER NAMES ${toolchain_prefix}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${toolchain_prefix}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${toolchain_prefix}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${toolchain_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wide-character API throughout; no C or C++ runtime DLL to ship beside the program.
set(CMAKE_C_FLAGS_INIT "-DUNICODE -D_UNICODE")
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
