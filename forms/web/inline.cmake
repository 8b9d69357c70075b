# SPDX-License-Identifier: MIT
# Writes the page with its first script inside it, and that script's hash in the
# page's Content-Security-Policy, the one inline script the policy lets run: the
# script runs as the parser meets it, before the style has come, and fetches the
# module at once. A build that changes neither file leaves the page as it was.
#     cmake -DTEMPLATE=setclass.html -DSCRIPT=start.js -DOUTPUT=<page> -P inline.cmake
file(READ ${SCRIPT} SETCLASS_START_SCRIPT)
file(SHA256 ${SCRIPT} hex)

# The policy names a hash in base64, which CMake does not write: three bytes of the
# digest at a time, four characters each, the last two bytes padded.
set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
set(SETCLASS_START_HASH "")
string(LENGTH ${hex} digits)
foreach(at RANGE 0 ${digits} 6)
    string(SUBSTRING ${hex} ${at} 6 group)
    string(LENGTH "${group}" length)
    if(length EQUAL 0)
        break()
    endif()
    math(EXPR bytes "${length} / 2")
    # Padded to three bytes, the missing ones zero.
    while(length LESS 6)
        string(APPEND group "0")
        math(EXPR length "${length} + 1")
    endwhile()
    math(EXPR value "0x${group}")
    math(EXPR characters "${bytes} + 1")
    foreach(shift 18 12 6 0)
        if(characters GREATER 0)
            math(EXPR index "(${value} >> ${shift}) & 63")
            string(SUBSTRING ${alphabet} ${index} 1 character)
            string(APPEND SETCLASS_START_HASH ${character})
            math(EXPR characters "${characters} - 1")
        else()
            string(APPEND SETCLASS_START_HASH "=")
        endif()
    endforeach()
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
