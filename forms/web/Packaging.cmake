# SPDX-License-Identifier: MIT
# What ships of the web build: the program's script and module, and beside them the
# page with its window inside, its style, its manifest, its icons and its worker for
# use offline; what web.sh leaves in build/web for a web server to serve.
set(port_dir ${CMAKE_CURRENT_LIST_DIR})

# The program that ships takes its window from the page the build writes, and
# carries no code to make one the page lacks, which the test programs have.
add_library(setclass_shipped_page OBJECT ${port_dir}/ShippedPage.cpp)
target_link_libraries(setclass_shipped_page PRIVATE setclass_common setclass_port setclass_options)
target_link_libraries(setclass PRIVATE setclass_shipped_page)
# Asyncify rewrites every function that might be on the stack when the program waits
# for the page, and with an indirect call or an exception's trampoline in it, it
# cannot tell: it rewrote the window's taking over, its handlers' registration, the
# strings, operator new and the destructors, a third of the module, all run at the
# start. The functions named in never-waits.json never have a wait below them (only
# the event loop, a dialog and the handlers that open one do), so they stay as
# compiled. A function named there that comes to wait would break the program's
# wait: keep the list to such plain work.
set(never_waits ${port_dir}/never-waits.json)
target_link_options(setclass PRIVATE "SHELL:-sASYNCIFY_REMOVE=@${never_waits}")
set_property(TARGET setclass APPEND PROPERTY LINK_DEPENDS ${never_waits})

# What the page holds of its window before the program has come: its markup and
# style, written by the port's own markup code from the window unit's stored design
# (the one window that stands on the page at start), run under node by the build.
find_program(SETCLASS_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_executable(setclass_page_window ${port_dir}/PageWindow.cpp ${port_dir}/Markup.cpp ${port_dir}/Markup.h
               ${PROJECT_SOURCE_DIR}/src/Unit4Design.cpp)
target_include_directories(setclass_page_window PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/forms)
target_link_libraries(setclass_page_window PRIVATE setclass_common setclass_options)
# One file, its module inside: this emscripten fetches a module beside it with
# node's fetch, which takes no path.
target_link_options(setclass_page_window PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME -sSINGLE_FILE)
# Beside the build's files, never among the page's.
set_target_properties(setclass_page_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/forms/web)

# The page with its first script and its window inside it, its style, its manifest
# and its icons beside the program's script and module, wherever the build puts those.
set(page_dir $<TARGET_FILE_DIR:setclass>)
set(page_sources
    ${port_dir}/setclass.css ${port_dir}/setclass.webmanifest
    ${PROJECT_SOURCE_DIR}/dist/setclass.svg ${PROJECT_SOURCE_DIR}/dist/icons/setclass-192.png
    ${PROJECT_SOURCE_DIR}/dist/icons/setclass-512.png)
add_custom_target(setclass_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_sources} ${page_dir}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${port_dir}/setclass.html
            -DSCRIPT=${port_dir}/start.js -DNODE=${SETCLASS_NODE}
            -DWINDOW=$<TARGET_FILE:setclass_page_window> -DOUTPUT=${page_dir}/setclass.html
            -P ${port_dir}/inline.cmake
    COMMENT "The page beside the program"
    VERBATIM)
add_dependencies(setclass_page setclass setclass_page_window)

# The worker that keeps every one of those files, and the program's, for use offline:
# the page first, as the folder's own address opens it. Made again at every build,
# it changes only when one of them has.
set(page_files setclass.html setclass.css setclass.js setclass.wasm setclass.webmanifest
               setclass.svg setclass-192.png setclass-512.png)
add_custom_target(setclass_offline ALL
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${page_dir} -DTEMPLATE=${port_dir}/offline.js.in
            "-DFILES=${page_files}" -P ${port_dir}/offline.cmake
    COMMENT "The page's worker for use offline"
    VERBATIM)
add_dependencies(setclass_offline setclass setclass_page)
