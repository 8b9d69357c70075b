# SPDX-License-Identifier: MIT
# Runs the window whose unit names a control its design lacks (or one of the wrong
# kind) and passes when it stops with the one shared sentence and status 3, as every
# window library does. RUN is the emulator that runs the program, if any.
execute_process(COMMAND ${RUN} ${PROGRAM} ${MODE}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
string(STRIP "${errors}" errors)
string(REPLACE "\r" "" errors "${errors}")
set(expected "The design of Form1 has no control ${CONTROL} of the kind its window names.")
if(NOT status STREQUAL "3" OR NOT errors STREQUAL expected)
    message(FATAL_ERROR "expected status 3 and \"${expected}\" on the standard error;\n"
                        "got status ${status} and \"${errors}\"")
endif()
