// SPDX-License-Identifier: MIT
// The application on the page: its start, its title, and the loop that takes one
// recorded event after another until the main window is closed.
#include "EventLoop.h"

#include "NativeForm.h"
#include "Page.h"

#include <emscripten/emscripten.h>

void StartApplication(int &, char **)
{
    // The page is the display: there is always one to show the window on.
    Page::TellEventKinds();
}

void EndApplication()
{
    // Nothing to let go of: the page stays when the program ends.
}

int RunEventLoop(TNativeForm &mainForm)
{
    DeliverEventsUntil([&mainForm] { return mainForm.Closed(); }, -1);
    // The window has gone; the page says so, with a way to start again.
    setclass_ended();
    return 0;
}

std::u16string ProgramPath()
{
    return Page::TakeText(setclass_page_name());
}

void DeliverPendingEvents()
{
    Page::TEvent event;
    while (Page::Take(event))
        TNativeForm::DeliverEvent(event);
}

bool DeliverEventsUntil(const std::function<bool()> &condition, int milliseconds)
{
    const double deadline = emscripten_get_now() + milliseconds;
    while (!condition()) {
        const double left = deadline - emscripten_get_now();
        if (milliseconds >= 0 && left <= 0)
            return false;
        Page::Wait(milliseconds < 0 ? -1 : static_cast<int>(left) + 1);
        DeliverPendingEvents();
    }
    return true;
}
