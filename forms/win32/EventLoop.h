// SPDX-License-Identifier: MIT
#ifndef EVENTLOOP_H
#define EVENTLOOP_H

// The application and its event loop (Port.h), and how one message is handed on.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the application: its start and end, the event loop until the main form is
//      closed, and the path the title is made from

#include "Port.h"

#include <windows.h>

// Hands one message to its window, through the dialog keys of the top-level window
// it belongs to: Tab and Shift+Tab, the arrow keys in a radio group, Space on a
// button.
void DeliverMessage(MSG &message);

#endif // EVENTLOOP_H
