// SPDX-License-Identifier: MIT
#ifndef EVENTLOOP_H
#define EVENTLOOP_H

// The application's event loop (Port.h), and the waits for the page that the
// dialogs and the test driver take events in, as it does.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the application: its start and end, the event loop until the main form is
//      closed, and the path the title is made from

#include "Port.h"

#include <functional>

// Takes the events the page has recorded and hands each to its window.
void DeliverPendingEvents();
// Takes events as they come until the condition holds, or the time runs out
// (never, for a negative time). Says whether the condition holds.
bool DeliverEventsUntil(const std::function<bool()> &condition, int milliseconds);

#endif // EVENTLOOP_H
