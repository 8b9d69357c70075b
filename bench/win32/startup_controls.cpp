// SPDX-License-Identifier: MIT
// A second floor for the start on Windows, to tell the program's own cost from that of
// text on the screen and of the common controls: a window with one control of each
// kind the program shows, built by hand, each with a text in the program's font (the
// outline face it asks for, in its two sizes), and the program's manifest (version 6
// of the common controls, DPI awareness).
#include "RunUntilReady.h"

#include <commctrl.h>

namespace {

HWND Child(HWND parent, const wchar_t *windowClass, const wchar_t *text, DWORD style, int x, int y,
           int width, int height, HFONT font, DWORD extended = 0)
{
    HWND child = CreateWindowExW(extended, windowClass, text, WS_CHILD | WS_VISIBLE | style, x, y,
                                 width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (child)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

} // namespace

int main()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"StartupControls";
    if (!RegisterClassExW(&windowClass))
        return 1;
    HWND window = CreateWindowExW(0, L"StartupControls", L"Controls", WS_OVERLAPPEDWINDOW, 85, 95,
                                  615, 381, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    HFONT bold = CreateFontW(-13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    Child(window, L"STATIC", L"Результат", SS_LEFT, 8, 8, 120, 16, bold);
    HWND group = Child(window, L"BUTTON", L"Выберите режим", BS_GROUPBOX, 8, 30, 260, 40, font);
    Child(window, L"BUTTON", L"по умолчанию", BS_AUTORADIOBUTTON | WS_TABSTOP, 16, 46, 120, 17,
          font);
    Child(window, L"BUTTON", L"Выход", BS_PUSHBUTTON | WS_TABSTOP, 8, 80, 75, 25, font);
    HWND panel = Child(window, L"STATIC", L"", SS_ETCHEDFRAME, 8, 112, 260, 80, font);
    Child(window, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 16, 120, 120, 21, font,
          WS_EX_CLIENTEDGE);
    Child(window, L"STATIC", L"0", SS_LEFT | SS_SUNKEN, 16, 150, 40, 17, font);
    Child(window, L"EDIT", L"", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 300, 8,
          240, 300, font, WS_EX_CLIENTEDGE);
    if (!group || !panel)
        return 1;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return RunUntilReady([] { return OwnWindowActive(); });
}
