// SPDX-License-Identifier: MIT
#ifndef BASEWINDOW_H
#define BASEWINDOW_H

// The base of the port's own window classes.

#include "SystemError.h"

#include <windows.h>

// A window of a class of our own whose messages go to a member of the object that
// made it: `this` travels in CreateWindowEx's last argument and is kept from
// WM_NCCREATE on.
template<class Derived> class BaseWindow
{
public:
    HWND Window() const { return window; }

protected:
    BaseWindow() = default;
    ~BaseWindow() = default;
    BaseWindow(const BaseWindow &) = delete;
    BaseWindow &operator=(const BaseWindow &) = delete;

    // Registers the class once per process, on the first window made of it.
    static void Register(const wchar_t *className, HBRUSH background)
    {
        WNDCLASSEXW wc{};
        if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc))
            return;
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = background;
        wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        wc.lpszClassName = className;
        if (!RegisterClassExW(&wc))
            StopOnSystemError(L"its window class");
    }

    HWND Create(const wchar_t *className, const wchar_t *caption, DWORD style, DWORD exStyle, int x,
                int y, int width, int height, HWND parent)
    {
        HWND made = CreateWindowExW(exStyle, className, caption, style, x, y, width, height,
                                    parent, nullptr, GetModuleHandleW(nullptr),
                                    static_cast<Derived *>(this));
        if (!made)
            StopOnSystemError(L"its window");
        return made;
    }

    HWND window = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Derived *self = nullptr;
        if (message == WM_NCCREATE) {
            auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
            self = static_cast<Derived *>(create->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->window = hwnd;
        } else {
            self = reinterpret_cast<Derived *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        }
        if (!self)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            // The object may outlive its window; it must not keep a dead handle.
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->window = nullptr;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        return self->HandleMessage(message, wParam, lParam);
    }
};

#endif // BASEWINDOW_H
