// SPDX-License-Identifier: MIT
#ifndef ACCESSIBLE_H
#define ACCESSIBLE_H

#include <string>
#include <windows.h>

// A screen reader's WM_GETOBJECT for a control's client area: the system's own
// accessible object for the window, with the name the design gives the control in
// place of the one the system would make up (an edit's own text, or none).
// Returns 0 for any other object, which the window's default handling then answers.
LRESULT NamedAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring &name);

#endif // ACCESSIBLE_H
