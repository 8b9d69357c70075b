// SPDX-License-Identifier: MIT
#ifndef ICONENGINE_H
#define ICONENGINE_H

class QIcon;

// The program's own pictures, the same the installed icon theme holds, each read
// only when a window system first asks for it.
QIcon ProgramIcon();

#endif // ICONENGINE_H
