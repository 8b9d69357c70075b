# SPDX-License-Identifier: MIT
# Qt 6 where it is installed, else Qt 5.15; -DSETCLASS_QT=Qt5 picks Qt 5 beside a Qt 6.
set(SETCLASS_QT "Qt6;Qt5" CACHE STRING "The Qt major versions to look for, in order")
find_package(QT NAMES ${SETCLASS_QT} REQUIRED COMPONENTS Widgets)
find_package(Qt${QT_VERSION_MAJOR} 5.15 REQUIRED COMPONENTS Widgets Test)
