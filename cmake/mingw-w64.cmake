# SPDX-License-Identifier: MIT
# Debian's MinGW-w64 cross compiler for the Windows that CMAKE_SYSTEM_PROCESSOR names;
# included by the toolchain file of each. The program comes out as one GUI executable
# that imports nothing but the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(toolchain_prefix ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
# The win32 thread model: the program starts no thread, and the posix model's
# winpthread would import GetTickCount64, which Windows XP lacks.
find_program(CMAKE_C_COMPILER NAMES ${toolchain_prefix}-gcc-win32 REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${toolchain_prefix}-g++-win32 REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${toolchain_prefix}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${toolchain_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wide-character API throughout; no C or C++ runtime DLL to ship beside the program.
set(CMAKE_C_FLAGS_INIT "-DUNICODE -D_UNICODE")
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE")
# The PE header asks for no newer Windows than the oldest that the program runs on:
# Windows XP (5.1) for 32-bit, Windows XP x64 and Server 2003 (5.2) for 64-bit.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL i686)
    set(windows_version_major 5)
    set(windows_version_minor 1)
else()
    set(windows_version_major 5)
    set(windows_version_minor 2)
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ \
-Wl,--major-os-version=${windows_version_major},--minor-os-version=${windows_version_minor} \
-Wl,--major-subsystem-version=${windows_version_major},--minor-subsystem-version=${windows_version_minor}")
