// SPDX-License-Identifier: MIT
#include "Dpi.h"

#include <windows.h>

int ScreenDpi()
{
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

int Scaled(int designPixels)
{
    return MulDiv(designPixels, ScreenDpi(), 96);
}

int Unscaled(int screenPixels)
{
    return MulDiv(screenPixels, 96, ScreenDpi());
}
