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
// The same with the program's own role (ROLE_SYSTEM_*) and description; an empty
// name or description and a role of 0 keep the system's.
LRESULT AccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring &name, long role,
                         const std::wstring &description);

// Tells a screen reader what the program wrote that the user did not move to: as UI
// Automation's notification on the window, where the system has it (Windows 10 from
// 1709), the newest in place of one not yet spoken; and as a change of the live
// region that the notice window is, which Windows 8 and later carry to a reader.
// Older systems have neither, and nothing else happens there.
void AnnounceToReaders(HWND window, HWND notice, const std::wstring &text);

#endif // ACCESSIBLE_H
