# SPDX-License-Identifier: MIT
# Every test program runs in headless Chromium, in a page of its own, and ends with
# its status as a program does; at 150 %, on a screen of that scale.
find_program(SETCLASS_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run.mjs)
# The runner starts main itself, so that it learns main's status also when main
# waited for the page on the way.
add_link_options(-sEXIT_RUNTIME -sENVIRONMENT=web "-sEXPORTED_FUNCTIONS=_main,_malloc"
                 "-sEXPORTED_RUNTIME_METHODS=ccall,allocateUTF8")
set(test_environment "")
set(scale_environment "SETCLASS_DEVICE_SCALE=1.5")
