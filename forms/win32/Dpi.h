// SPDX-License-Identifier: MIT
#ifndef DPI_H
#define DPI_H

// The design's pixels at the screen's DPI.

#include <string_view>
#include <windows.h>

// The design is laid out at 96 dots per inch. The program is aware of the system's
// DPI, per monitor (its manifest says so), so that Windows draws its text sharp instead of
// stretching a 96 DPI bitmap; the places, sizes and fonts scale by DPI / 96 here.
int ScreenDpi();
// The system's DPI, which Windows before 8.1 gives every monitor.
int SystemDpi();
// The DPI of the monitor nearest to a point of the screen: its own from Windows 8.1
// on (GetDpiForMonitor, loaded at run time), the system's on older Windows.
int MonitorDpi(POINT point);
// Windows 8.1's GetDpiForMonitor, from the system's shcore.dll; null on older
// Windows. Alone in its file (DpiForMonitor.cpp), so that a test program can link
// a monitor of another scale in its place.
using TGetDpiForMonitor = HRESULT(WINAPI *)(HMONITOR monitor, int type, UINT *x, UINT *y);
TGetDpiForMonitor SystemGetDpiForMonitor();
// The window moved to a screen of another DPI: Scaled and Unscaled follow it.
void UseDpi(int dpi);
int Scaled(int designPixels);
int Unscaled(int screenPixels);

// A window's device context to measure its text in (the screen's for no window);
// the program stops where the system gives none.
HDC MeasuringDC(HWND window);
// The metrics of the font selected into the device context, or of the font given in
// the window's device context. The program stops where the system cannot read them:
// every place below a line of text would be made up.
TEXTMETRICW TextMetrics(HDC dc);
TEXTMETRICW TextMetrics(HWND window, HFONT font);

// The room a line needs in the font selected into the device context, as far as
// its letters' ink reaches on screen.
int TextWidth(HDC dc, std::wstring_view line);

#endif // DPI_H
