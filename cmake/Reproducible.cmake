# SPDX-License-Identifier: MIT
# What ships names no folder of the machine that built it: the source folder is "." in
# __FILE__ and in debug data, as in Debian's own builds, and a build folder outside it is
# "build". With the time from SOURCE_DATE_EPOCH (tools/lib/source-date.sh), the same commit
# then gives the same bytes in any folder. The presets of what ships turn it on; a
# developer's builds keep their full paths, which debuggers find sources by. Included
# before any target is made.
option(SETCLASS_REPRODUCIBLE "Name no build or source folder in what is built" OFF)
if(NOT SETCLASS_REPRODUCIBLE)
    return()
endif()
set(prefix_maps "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.")
cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${CMAKE_BINARY_DIR}" NORMALIZE binary_dir_inside)
if(NOT binary_dir_inside)
    list(APPEND prefix_maps "-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
endif()
# For the compilers alone: the resource compiler takes no such option.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${prefix_maps}>")
