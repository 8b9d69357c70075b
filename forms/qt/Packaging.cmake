# SPDX-License-Identifier: MIT
# What ships of the Qt build, the one a Linux user installs: the program, what the
# desktop needs to list it (dist/), and the Debian package CPack makes of both.

# An install from a tree built without its documents (a build of the program's target
# alone) stops before it copies anything, saying why, rather than leaving half the
# layout behind. The install rules run in the order they are declared: this one
# first, then the program's, then the desktop's.
set(installed_documents ${CMAKE_BINARY_DIR}/dist/setclass.1.gz)
install(CODE "
    foreach(document [[${installed_documents}]])
        if(NOT EXISTS \${document})
            message(FATAL_ERROR \"\${document} is not built, so nothing is installed: \"
                                \"build the whole tree first (cmake --build \${CMAKE_CURRENT_LIST_DIR}), \"
                                \"or the release preset (cmake --workflow --preset release), which builds it too.\")
        endif()
    endforeach()")
install(TARGETS setclass RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What a Linux desktop needs to list the program in its menu and its software centre.
add_subdirectory(${PROJECT_SOURCE_DIR}/dist ${CMAKE_BINARY_DIR}/dist)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME setclass)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A Homepage only where the project was given one.
if(SETCLASS_HOMEPAGE)
    set(CPACK_PACKAGE_HOMEPAGE_URL ${SETCLASS_HOMEPAGE})
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian's Description is English; the long part says it again in Russian, the
# language of the window.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two sets of small integers with their union and intersection")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
A small window that demonstrates a class holding a set of small integers,
from 0 to 103, and a class derived from it that adds the intersection. Take
the built-in data or type two sets element by element, in decimal or in
hexadecimal; the window lists both sets with their sizes and their union,
then their intersection.

Небольшое окно, показывающее класс множества небольших целых чисел, от 0
до 103, и производный от него класс, добавляющий пересечение. Возьмите
данные по умолчанию или введите два множества поэлементно, в десятичной
или шестнадцатеричной записи; окно выводит оба множества с их размерами и
объединение, а затем пересечение.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Only the maintainer the build was given (./package.sh looks for one); without, cpack stops.
if(SETCLASS_MAINTAINER)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SETCLASS_MAINTAINER}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the executable; the font is the one its texts are measured for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Qt's own texts, such as the edits' context menus, in the user's language; English without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The same files give the same package: its compression named rather than left to CPack's
# default, and every time in it SOURCE_DATE_EPOCH's, which ./package.sh sets and CPack takes.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)

# Stripping leaves the compilers' notes, which a Debian package goes without.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/setclass\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()")

include(CPack)
