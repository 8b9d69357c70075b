// SPDX-License-Identifier: MIT
// The information dialog and the error box.
#include "NativeDialog.h"

#include "EventLoop.h"
#include "Page.h"

TNativeDialog::TNativeDialog(TDialogKind kind)
    : stopIcon(kind == TDialogKind::Error)
{
}

int TNativeDialog::Room() const
{
    // A third of the page, so that a long run stands in view with its ellipsis.
    return setclass_screen_width() / 3;
}

int TNativeDialog::TextWidth(std::u16string_view run) const
{
    return setclass_text_width(run.data(), Page::Length(run));
}

void TNativeDialog::ExecCentred(std::u16string_view caption, std::u16string_view text)
{
    setclass_open_dialog(caption.data(), Page::Length(caption), text.data(), Page::Length(text), stopIcon);
    // The handler that opened it waits here, as on the desktop, while the windows
    // take the page's events.
    DeliverEventsUntil([] { return !setclass_dialog_open(); }, -1);
}
