# SPDX-License-Identifier: MIT
# Writes the page's worker for use offline: the cache it fills is named for the
# content of the files it keeps, so that every build that changes one of them is
# a new worker, and a build that changes none leaves the worker as it was.
#     cmake -DFOLDER=<page folder> -DTEMPLATE=offline.js.in -DFILES=a;b;... -P offline.cmake
set(content "")
set(names "")
foreach(file IN LISTS FILES)
    if(NOT EXISTS ${FOLDER}/${file})
        message(FATAL_ERROR "The page's file ${file} is not in ${FOLDER}")
    endif()
    file(SHA256 ${FOLDER}/${file} hash)
    string(APPEND content "${file} ${hash}\n")
    list(APPEND names "'${file}'")
endforeach()
string(SHA256 SETCLASS_PAGE_HASH "${content}")
string(SUBSTRING ${SETCLASS_PAGE_HASH} 0 16 SETCLASS_PAGE_HASH)
list(JOIN names ", " SETCLASS_PAGE_FILES)
configure_file(${TEMPLATE} ${FOLDER}/offline.js @ONLY)
