// SPDX-License-Identifier: MIT
// The panel's and the radio group's window: its bevel, and its children's
// notifications handed to their controls.
#include "ContainerWindow.h"

#include "NativeControl.h"

namespace {
constexpr wchar_t ClassName[] = L"SetclassContainer";
}

TContainerWindow::TContainerWindow(HWND parent, int x, int y, int width, int height, bool bevel)
    : bevel(bevel)
{
    Register(ClassName, GetSysColorBrush(COLOR_BTNFACE));
    // A group box paints only its frame and caption: the background inside it is
    // the container's to paint, so the container does not clip it away.
    const DWORD clip = bevel ? WS_CLIPCHILDREN : 0;
    Create(ClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | clip, WS_EX_CONTROLPARENT, x,
           y, width, height, parent);
}

LRESULT TContainerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        return Paint();
    case WM_PRINTCLIENT:
        return PrintClient(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return FaceColour(reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
        return TNativeControl::Command(wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TContainerWindow::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (bevel) {
        RECT client;
        GetClientRect(window, &client);
        DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
    }
    EndPaint(window, &paint);
    return 0;
}

LRESULT TContainerWindow::PrintClient(HDC dc)
{
    // The themed items draw their parent's background behind them through this.
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (bevel)
        DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
    return 0;
}

LRESULT TContainerWindow::FaceColour(HDC dc)
{
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}
