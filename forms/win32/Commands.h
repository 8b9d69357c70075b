// SPDX-License-Identifier: MIT
#ifndef COMMANDS_H
#define COMMANDS_H

#include <windows.h>

// A child window's notification comes to its parent as WM_COMMAND; the parent hands
// it back to the child as this message, with the same parameters, so that the
// child's own subclass takes it and no parent needs to know the controls inside it.
inline constexpr UINT ReflectedCommandMessage = WM_APP + 1;

// A parent's WM_COMMAND: the notification of one of its child windows.
inline LRESULT ReflectCommand(WPARAM wParam, LPARAM lParam)
{
    if (HWND from = reinterpret_cast<HWND>(lParam))
        SendMessageW(from, ReflectedCommandMessage, wParam, lParam);
    return 0;
}

#endif // COMMANDS_H
