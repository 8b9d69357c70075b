// SPDX-License-Identifier: MIT
#ifndef RUNUNTILREADY_H
#define RUNUNTILREADY_H

#include <windows.h>

// Takes every pending message, then checks ready(), and waits for the next message
// at most a millisecond: a start-up measured to the moment the user could act, with
// the window shown, active and painted.
template<typename Ready> int RunUntilReady(Ready ready)
{
    MSG message;
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return int(message.wParam);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (ready())
            return 0;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

// The top-level window of this program that is active, or null.
inline bool OwnWindowActive()
{
    return GetActiveWindow() != nullptr;
}

#endif // RUNUNTILREADY_H
