# SPDX-License-Identifier: MIT
# Qt 6 where it is installed, else Qt 5.15; -DSETCLASS_QT=Qt5 picks Qt 5 beside a Qt 6.
set(SETCLASS_QT "Qt6;Qt5" CACHE STRING "The Qt major versions to look for, in order")
find_package(QT NAMES ${SETCLASS_QT} REQUIRED COMPONENTS Widgets)
find_package(Qt${QT_VERSION_MAJOR} 5.15 REQUIRED COMPONENTS Widgets Test)

# An install from a tree built without its documents (a build of the program's target
# alone) stops before it copies anything, saying why, rather than leaving half the
# layout behind. The install rules run in the order they are declared: this one first.
set(installed_documents ${CMAKE_BINARY_DIR}/dist/setclass.1.gz)
install(CODE "
    foreach(document [[${installed_documents}]])
        if(NOT EXISTS \${document})
            message(FATAL_ERROR \"\${document} is not built, so nothing is installed: \"
                                \"build the whole tree first (cmake --build \${CMAKE_CURRENT_LIST_DIR}), \"
                                \"or the release preset (cmake --workflow --preset release), which builds it too.\")
        endif()
    endforeach()")
