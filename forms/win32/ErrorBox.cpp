// SPDX-License-Identifier: MIT
// The error box: the system's message box with the stop icon.
#include "NativeForm.h"
#include "Shell.h"
#include "Wide.h"

#include <string>

namespace {

bool IsPairStart(const std::wstring &text, std::size_t i)
{
    return IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]);
}

// The message box wraps its text at spaces only, and a run of characters with no
// space grows it past the screen's edge: such a run is broken here, between two
// characters and never inside a surrogate pair, at half the screen's width.
std::wstring BrokenToFit(const std::wstring &text, HWND owner)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const int limit = (monitor.rcWork.right - monitor.rcWork.left) / 2;

    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    std::wstring broken;
    int run = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == L' ' || text[i] == L'\n') {
            broken += text[i++];
            run = 0;
            continue;
        }
        const std::size_t length = IsPairStart(text, i) ? 2 : 1;
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str() + i, int(length), &extent);
        if (run > 0 && run + extent.cx > limit) {
            broken += L'\n';
            run = 0;
        }
        broken.append(text, i, length);
        run += extent.cx;
        i += length;
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return broken;
}

} // namespace

void ShowErrorBox(std::u16string_view text)
{
    TNativeForm *form = TNativeForm::Main();
    HWND owner = form && form->Window() ? form->Window() : GetActiveWindow();
    const std::wstring caption = Wide(TApplication::Title());
    MessageBoxW(owner, BrokenToFit(Wide(ShortenedForBox(text)), owner).c_str(), caption.c_str(),
                MB_OK | MB_ICONSTOP);
}
