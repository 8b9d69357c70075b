// SPDX-License-Identifier: MIT
// The screen's DPI, the system's and each monitor's.
#include "Dpi.h"

#include "SystemError.h"

#include <windows.h>

namespace {

int SystemDpiNow()
{
    HDC screen = GetDC(nullptr);
    const int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
}

int dpi = SystemDpiNow();

constexpr int EffectiveDpi = 0; // MDT_EFFECTIVE_DPI: the scale the user chose for the monitor

} // namespace

int SystemDpi()
{
    return SystemDpiNow();
}

int MonitorDpi(POINT point)
{
    const TGetDpiForMonitor getDpiForMonitor = SystemGetDpiForMonitor();
    UINT x = 0;
    UINT y = 0;
    if (!getDpiForMonitor
        || FAILED(getDpiForMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY),
                                   EffectiveDpi, &x, &y))
        || y == 0)
        return SystemDpi();
    return int(y);
}

int ScreenDpi()
{
    return dpi;
}

void UseDpi(int newDpi)
{
    dpi = newDpi > 0 ? newDpi : 96;
}

int Scaled(int designPixels)
{
    return MulDiv(designPixels, ScreenDpi(), 96);
}

int Unscaled(int screenPixels)
{
    return MulDiv(screenPixels, 96, ScreenDpi());
}

HDC MeasuringDC(HWND window)
{
    // GetDC sets no last error of its own.
    SetLastError(0);
    HDC dc = GetDC(window);
    if (!dc)
        StopOnSystemError(L"the layout of its text");
    return dc;
}

TEXTMETRICW TextMetrics(HDC dc)
{
    TEXTMETRICW metrics{};
    SetLastError(0);
    if (!GetTextMetricsW(dc, &metrics))
        StopOnSystemError(L"the layout of its text");
    return metrics;
}

TEXTMETRICW TextMetrics(HWND window, HFONT font)
{
    HDC dc = MeasuringDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    const TEXTMETRICW metrics = TextMetrics(dc);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return metrics;
}

int TextWidth(HDC dc, std::wstring_view line)
{
    if (line.empty())
        return 0;
    // Measured as the system's controls draw it: a tab reaches the next tab stop.
    RECT extent{};
    DrawTextW(dc, line.data(), int(line.size()), &extent,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    const int width = extent.right - extent.left;
    // Wine draws the letters on screen up to a twentieth wider than it measures
    // them, and the last one may stand out past its advance: the room allows for
    // both, so that no letter is lost.
    ABC last{};
    GetCharABCWidthsW(dc, line.back(), line.back(), &last);
    const int overhang = last.abcC < 0 ? -last.abcC : 0;
    return width + width / 20 + overhang + 2;
}
