# SPDX-License-Identifier: MIT
# Writes the page with its first script inside it, and its window's markup and
# style as the window's own markup code makes them (WINDOW, run under NODE), with the
# hashes of that script and that style in the page's Content-Security-Policy, the one
# inline script and the one inline style it lets in: the script runs as the parser
# meets it, before the style has come, and fetches the module at once; the window
# stands before the program has come. A build that changes nothing leaves the page
# as it was.
#     cmake -DTEMPLATE=setclass.html -DSCRIPT=start.js -DNODE=node -DWINDOW=<generator.js>
#           -DOUTPUT=<page> -P inline.cmake
file(READ ${SCRIPT} SETCLASS_START_SCRIPT)

# What the window's markup code writes of it.
function(window_part part variable)
    execute_process(COMMAND ${NODE} ${WINDOW} ${part} OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The window's ${part} was not written: ${status}")
    endif()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()
window_part(markup SETCLASS_WINDOW)
window_part(style SETCLASS_WINDOW_STYLE)
window_part(narrow SETCLASS_NARROW)
string(STRIP "${SETCLASS_NARROW}" SETCLASS_NARROW)

# The policy names a hash in base64, which CMake does not write: three bytes of the
# digest at a time, four characters each, the last two bytes padded.
function(base64_digest hex variable)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(out "")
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
                string(APPEND out ${character})
                math(EXPR characters "${characters} - 1")
            else()
                string(APPEND out "=")
            endif()
        endforeach()
    endforeach()
    set(${variable} ${out} PARENT_SCOPE)
endfunction()
file(SHA256 ${SCRIPT} hex)
base64_digest(${hex} SETCLASS_START_HASH)
string(SHA256 hex "${SETCLASS_WINDOW_STYLE}")
base64_digest(${hex} SETCLASS_STYLE_HASH)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
