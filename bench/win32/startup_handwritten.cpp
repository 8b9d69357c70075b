// SPDX-License-Identifier: MIT
// The floor for the program's start on Windows: the same window written by hand
// straight on the Win32 API, as one would without a stored design: the twenty controls
// with their texts, fonts (the outline face the program asks for, plain, bold and
// large bold), places at the screen's DPI and the two bevelled panels, made in tab
// order; at the first activation the focus goes to the first button and the echo
// texts are emptied, as the program's activation does. The executable has the
// program's resources (icon, manifest, version), as the program's start has.
#include "RunUntilReady.h"

#include <commctrl.h>

#include <initializer_list>

namespace {

int dpi = 96;
bool activated = false;
HWND echo1 = nullptr;
HWND echo2 = nullptr;

int Px(int designPixels)
{
    return MulDiv(designPixels, dpi, 96);
}

HFONT Font(int height, bool bold)
{
    return CreateFontW(Px(height), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                       bold ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       L"Microsoft Sans Serif");
}

HWND Child(HWND parent, const wchar_t *windowClass, const wchar_t *text, DWORD style, int left,
           int top, int width, int height, HFONT font, DWORD extended = 0)
{
    HWND child = CreateWindowExW(extended, windowClass, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                                 Px(left), Px(top), Px(width), Px(height), parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

int TextWidth(HWND text)
{
    wchar_t letters[32] = {};
    const int length = GetWindowTextW(text, letters, 32);
    HDC dc = GetDC(text);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, letters, length, &extent);
    SelectObject(dc, previous);
    ReleaseDC(text, dc);
    return extent.cx;
}

// A label as wide as its letters where they need more than its box; Wine draws them a
// little wider than it measures them.
HWND Label(HWND parent, const wchar_t *text, int left, int top, int width, int height, HFONT font)
{
    HWND label = Child(parent, L"STATIC", text, SS_LEFTNOWORDWRAP, left, top, width, height, font);
    const int needed = TextWidth(label) * 21 / 20 + 2;
    if (needed > Px(width))
        SetWindowPos(label, nullptr, 0, 0, needed, Px(height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return label;
}

void FitToText(HWND text)
{
    RECT box;
    GetClientRect(text, &box);
    SetWindowPos(text, nullptr, 0, 0, TextWidth(text), box.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The labels and buttons on the window's face, and the themed radio buttons' background.
bool Face(HWND window, UINT message, WPARAM wParam, LRESULT &result)
{
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    if (message == WM_PRINTCLIENT) {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        result = 0;
        return true;
    }
    return false;
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT result = 0; Face(window, message, wParam, result))
        return result;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT result = 0; Face(window, message, wParam, result))
        return result;
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        SetFocus(GetNextDlgTabItem(window, nullptr, FALSE));
        if (!activated) {
            activated = true;
            for (HWND echo : {echo1, echo2}) {
                SetWindowTextW(echo, L"");
                FitToText(echo);
            }
        }
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Register(const wchar_t *name, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass) != 0;
}

} // namespace

int main()
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (!Register(L"HandwrittenForm", WindowProc) || !Register(L"HandwrittenPanel", PanelProc))
        return 1;
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"HandwrittenForm", L"Класс множество",
                                  WS_OVERLAPPEDWINDOW, Px(85), Px(95), Px(615),
                                  Px(381), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return 1;
    HFONT plain = Font(-11, false);
    HFONT bold = Font(-11, true);
    HFONT large = Font(-13, true);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(plain), FALSE);

    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    const DWORD edit = ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP;
    Label(window, L"Результат", 360, 8, 80, 16, large);
    Child(window, L"BUTTON", L"Выполнить", button, 44, 304, 75, 25, plain);
    Child(window, L"BUTTON", L"Выход", button, 244, 304, 75, 25, plain);
    Child(window, L"BUTTON", L"Наследник", button, 140, 304, 75, 25, bold);
    // The items before their box in the Z order, so that the box never paints over them.
    Child(window, L"BUTTON", L"по умолчанию", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 44, 25,
          125, 17, plain);
    Child(window, L"BUTTON", L"введите данные", BS_AUTORADIOBUTTON, 170, 25, 125, 17, plain);
    Child(window, L"BUTTON", L"Выберите режим", BS_GROUPBOX | WS_GROUP, 36, 8, 269, 41, plain);
    HWND memo = Child(window, L"EDIT", L"", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP,
                      344, 32, 241, 305, plain, WS_EX_CLIENTEDGE);
    SendMessageW(memo, EM_SETLIMITTEXT, 0, 0);

    HWND panel2 = Child(window, L"HandwrittenPanel", L"", WS_CLIPCHILDREN, 16, 64, 297, 217, plain,
                        WS_EX_CONTROLPARENT);
    HWND panel1 = Child(panel2, L"HandwrittenPanel", L"", WS_CLIPCHILDREN, 8, 8, 281, 97, plain,
                        WS_EX_CONTROLPARENT);
    Label(panel1, L"1 множ.", 24, 32, 40, 13, plain);
    Label(panel1, L"2 множ.", 152, 32, 40, 13, plain);
    Label(panel1, L"Введите размерность", 16, 8, 112, 13, plain);
    Child(panel1, L"EDIT", L"", edit, 208, 32, 49, 21, plain, WS_EX_CLIENTEDGE);
    Child(panel1, L"EDIT", L"", edit, 80, 32, 49, 21, plain, WS_EX_CLIENTEDGE);
    Child(panel1, L"BUTTON", L"Запомнить размерность", button, 88, 64, 137, 25, plain);
    Child(panel2, L"EDIT", L"", edit, 176, 128, 49, 21, plain, WS_EX_CLIENTEDGE);
    Child(panel2, L"EDIT", L"", edit, 176, 176, 49, 21, plain, WS_EX_CLIENTEDGE);
    echo1 = Child(panel2, L"STATIC", L"St", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 240, 128, 14, 17, plain);
    echo2 = Child(panel2, L"STATIC", L"St2", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 240, 176, 20, 17, plain);
    FitToText(echo1);
    FitToText(echo2);
    Child(panel2, L"BUTTON", L"Очистить/Заполнить 1 мн.", button, 8, 128, 145, 25, plain);
    Child(panel2, L"BUTTON", L"Очистить/Заполнить 2 мн.", button, 8, 176, 153, 25, plain);
    ShowWindow(panel2, SW_HIDE);

    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return RunUntilReady([] { return activated && OwnWindowActive(); });
}
