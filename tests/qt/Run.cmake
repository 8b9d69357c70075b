# SPDX-License-Identifier: MIT
# The suite runs headless, with a private runtime folder so that Qt has nothing to warn about.
set(runtime ${CMAKE_CURRENT_BINARY_DIR}/runtime)
file(MAKE_DIRECTORY ${runtime})
file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Under the sanitizers every report fails its test, leaks included; only what Qt's
# and the system's libraries leak is suppressed.
set(sanitizer_environment)
if(SETCLASS_SANITIZE)
    set(sanitizer_environment
        "ASAN_OPTIONS=detect_leaks=1"
        "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1")
endif()
set(test_environment "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime};${sanitizer_environment}")
set(scale_environment "${test_environment};QT_SCALE_FACTOR=1.5")
