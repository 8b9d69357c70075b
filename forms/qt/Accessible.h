// SPDX-License-Identifier: MIT
#ifndef ACCESSIBLE_H
#define ACCESSIBLE_H

// What a screen reader is told of the widgets where Qt's own account falls short:
// the window's role, the panels' role, the notice's role, the radio group's caption
// as a text, and the memo's and the line edits' text.

#include <QString>

class QAccessibleInterface;
class QObject;

// Installed once, at the start, before any window is made.
QAccessibleInterface *ProgramAccessible(const QString &className, QObject *object);

#endif // ACCESSIBLE_H
