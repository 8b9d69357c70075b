// SPDX-License-Identifier: MIT
// The application on the page: its title, and the loop that takes one recorded
// event after another until the main window is closed.
#include "NativeForm.h"

#include "Shell.h"

TApplication::TApplication(int &, char **)
{
    // The page is the display: there is always one to show the window on.
}

TApplication::~TApplication() = default;

int TApplication::Run(TForm &mainForm)
{
    mainForm.Show();
    const TNativeForm &form = mainForm.Native();
    HandleEventsUntil([&form] { return form.Closed(); }, -1);
    // The window has gone; the page says so, with a way to start again.
    Page::Ended();
    return 0;
}

std::u16string TApplication::Title()
{
    return TitleFromFileName(Page::PageName());
}
