// SPDX-License-Identifier: MIT
#ifndef WIDE_H
#define WIDE_H

// The API's text is UTF-16 as char16_t, Windows' is UTF-16 as wchar_t: the same
// code units, two type names.

#include <string>
#include <string_view>
#include <windows.h>

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring Wide(std::u16string_view text)
{
    return std::wstring(reinterpret_cast<const wchar_t *>(text.data()), text.size());
}

inline std::u16string Utf16(std::wstring_view text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.data()), text.size());
}

inline std::u16string WindowText(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), int(text.size())));
    return Utf16(text);
}

#endif // WIDE_H
