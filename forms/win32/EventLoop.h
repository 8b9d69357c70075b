// SPDX-License-Identifier: MIT
#ifndef EVENTLOOP_H
#define EVENTLOOP_H

#include <windows.h>

// Hands one message to its window, through the dialog keys of the top-level window
// it belongs to: Tab and Shift+Tab, the arrow keys in a radio group, Space on a
// button.
void DispatchEvent(MSG &message);

// Takes one message after another until the main form is closed; returns the
// program's exit status.
int RunEventLoop();

#endif // EVENTLOOP_H
