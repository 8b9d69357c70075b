// SPDX-License-Identifier: MIT
// The application: its start, the executable's path, and its event loop.
#include "EventLoop.h"

#include "NativeForm.h"
#include "SystemError.h"
#include "Wide.h"

#include <commctrl.h>
#include <string>

void DeliverMessage(MSG &message)
{
    HWND topLevel = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (topLevel && IsDialogMessageW(topLevel, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunEventLoop(TNativeForm &)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DeliverMessage(message);
    return int(message.wParam);
}

void StartApplication(int &, char **)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    // InitCommonControlsEx sets no last error: a stop on it would name another
    // call's reason.
    if (!InitCommonControlsEx(&controls))
        StopWithReason(L"the system's common controls ready",
                       L"the common controls library did not register its window classes");
}

void EndApplication()
{
    // Nothing to end: the windows go with their forms, and the process with the rest.
}

std::u16string ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf16(path);
}
