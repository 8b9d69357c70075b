// SPDX-License-Identifier: MIT
#ifndef ACCESSIBLE_H
#define ACCESSIBLE_H

// What a screen reader is told of the controls through MSAA where the system's own
// account falls short: the design's names, the program's roles and descriptions, and
// what the program writes that the user did not move to.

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
// The event of that change, which the headers for systems before Windows 8 lack.
#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
inline constexpr DWORD EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019;
#endif

// The notice marked as a polite live region, which Windows 8 to 10 readers wait for
// before they speak its changes (UI Automation's LiveSetting, through the system's
// annotation service), and the mark taken off again before its window goes. Returns
// whether it was marked: Windows before 8 knows no live region, and Windows XP
// without Active Accessibility 2.0 has no annotation service.
bool MarkLiveRegion(HWND notice);
void UnmarkLiveRegion(HWND notice);

// The system's annotation service, a new reference, or null where there is none.
// Alone in its file (AccPropServices.cpp), so that a test program can link its own.
struct IAccPropServices;
IAccPropServices *SystemAccPropServices();

#endif // ACCESSIBLE_H
