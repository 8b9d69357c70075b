// SPDX-License-Identifier: MIT
#ifndef COMMANDS_H
#define COMMANDS_H

#include <windows.h>

// A parent hands each WM_COMMAND on to the child window that sent it, through one
// registry: the child window enrolled with what takes its notifications. The
// parents then need to know nothing of the controls inside them.
class TCommandTarget
{
public:
    virtual void Notified(HWND from, WORD code) = 0;

protected:
    ~TCommandTarget() = default;
};

inline constexpr wchar_t CommandTargetProperty[] = L"SetclassCommandTarget";

inline void EnrolForCommands(HWND child, TCommandTarget *target)
{
    SetPropW(child, CommandTargetProperty, target);
}

inline void LeaveCommands(HWND child)
{
    RemovePropW(child, CommandTargetProperty);
}

// A parent's WM_COMMAND: the notification of one of its child windows.
inline LRESULT ReflectCommand(WPARAM wParam, LPARAM lParam)
{
    HWND from = reinterpret_cast<HWND>(lParam);
    if (auto *target = from ? static_cast<TCommandTarget *>(GetPropW(from, CommandTargetProperty))
                            : nullptr)
        target->Notified(from, HIWORD(wParam));
    return 0;
}

#endif // COMMANDS_H
