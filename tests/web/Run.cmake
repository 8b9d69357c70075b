# SPDX-License-Identifier: MIT
# Every test program runs in headless Chromium, in a page of its own, and ends with
# its status as a program does; at 150 %, on a screen of that scale.
find_program(SETCLASS_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
# The page's server runs in the interpreter itself, asked for here once: python3 on PATH
# may be a shim that takes seconds to find it (pyenv's), and the server's deadline
# counts from its start. Node's start is under no deadline of the tests'.
find_program(SETCLASS_PYTHON python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND ${SETCLASS_PYTHON} -c "import sys; print(sys.executable)" OUTPUT_VARIABLE python
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status TIMEOUT 120)
if(status EQUAL 0 AND EXISTS "${python}")
    set(SETCLASS_PYTHON_PROGRAM ${python})
else()
    set(SETCLASS_PYTHON_PROGRAM ${SETCLASS_PYTHON})
endif()
# The runner, through a script of the build's own that hands it that interpreter too.
set(emulator ${CMAKE_BINARY_DIR}/run-in-chromium.sh)
file(WRITE ${emulator} "#!/bin/sh\nSETCLASS_PYTHON='${SETCLASS_PYTHON_PROGRAM}'\nexport SETCLASS_PYTHON\n"
                       "exec '${SETCLASS_NODE}' '${CMAKE_CURRENT_LIST_DIR}/run.mjs' \"$@\"\n")
file(CHMOD ${emulator} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                   WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator})
# The runner starts main itself, so that it learns main's status also when main
# waited for the page on the way.
add_link_options(-sEXIT_RUNTIME -sENVIRONMENT=web "-sEXPORTED_FUNCTIONS=_main,_malloc"
                 "-sEXPORTED_RUNTIME_METHODS=ccall,allocateUTF8")
set(test_environment "")
set(scale_environment "SETCLASS_DEVICE_SCALE=1.5")
