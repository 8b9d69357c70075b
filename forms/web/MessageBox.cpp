// SPDX-License-Identifier: MIT
// The information dialog and the error box: modal to the whole page, centred in
// it, captioned with the application's title, with one "OK".
#include "NativeForm.h"

#include "Shell.h"

#include <algorithm>

namespace {

// Opens the dialog over the page and takes events until it is closed, so that the
// handler that opened it waits here, as on the desktop.
void ShowModal(std::u16string_view text, bool stopIcon)
{
    TNativeForm::FlushAllMemos();
    Page::OpenDialog(TApplication::Title(), text, stopIcon);
    if (DialogShown)
        DialogShown();
    HandleEventsUntil([] { return !Page::DialogOpen(); }, -1);
}

} // namespace

void ShowMessage(std::u16string_view text)
{
    ShowModal(text, false);
}

void ShowErrorBox(std::u16string_view text)
{
    // The box wraps its text only between words: a long run of digits is cut until
    // it stands within a third of the page, so that the ellipsis in it is in view.
    const int room = Page::ScreenWidth() / 3;
    auto widestRun = [](std::u16string_view shown) {
        int widest = 0;
        for (std::size_t start = 0; start <= shown.size();) {
            std::size_t end = shown.find(u' ', start);
            if (end == std::u16string_view::npos)
                end = shown.size();
            widest = std::max(widest, Page::TextWidth(shown.substr(start, end - start)));
            start = end + 1;
        }
        return widest;
    };
    // The message's own words at the end stay whole.
    constexpr std::size_t ending = 34;
    std::u16string shown;
    for (std::size_t head = 100;; head -= 4) {
        shown = ShortenedForBox(text, head, std::max(head, ending));
        if (head <= 4 || widestRun(shown) <= room)
            break;
    }
    ShowModal(shown, true);
}
