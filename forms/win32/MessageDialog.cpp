// SPDX-License-Identifier: MIT
#include "MessageDialog.h"

#include "Wide.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr WORD TextId = 100;

struct TMessage
{
    std::wstring Caption;
    std::wstring Text;
};

// A dialog template in memory: the header, then each item on a DWORD boundary.
class TTemplate
{
public:
    void Dword(DWORD value)
    {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    }
    void Word(WORD value) { words.push_back(value); }
    void String(const wchar_t *text)
    {
        for (; *text; ++text)
            words.push_back(WORD(*text));
        words.push_back(0);
    }
    void Align()
    {
        if (words.size() % 2)
            words.push_back(0);
    }
    void Item(DWORD style, WORD id, WORD atom, const wchar_t *text)
    {
        Align();
        Dword(WS_CHILD | WS_VISIBLE | style);
        Dword(0);
        for (int i = 0; i < 4; ++i)
            Word(0); // placed once the text is measured
        Word(id);
        Word(0xFFFF);
        Word(atom);
        String(text);
        Word(0);
    }
    const DLGTEMPLATE *Data() const { return reinterpret_cast<const DLGTEMPLATE *>(words.data()); }

private:
    std::vector<WORD> words;
};

// Sizes the dialog around its text and its button and centres it on the screen
// its owner stands on, in that screen's work area.
void Layout(HWND dialog)
{
    HWND text = GetDlgItem(dialog, TextId);
    HWND button = GetDlgItem(dialog, IDOK);
    RECT units{7, 7, 50, 14}; // margin, spacing, button width and height
    MapDialogRect(dialog, &units);
    const int margin = units.left;
    const int spacing = units.top;
    const int buttonWidth = units.right;
    const int buttonHeight = units.bottom;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(GetWindow(dialog, GW_OWNER), MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT &work = monitor.rcWork;

    std::wstring content(GetWindowTextLengthW(text) + 1, L'\0');
    content.resize(GetWindowTextW(text, content.data(), int(content.size())));
    HDC dc = GetDC(text);
    HGDIOBJ previous
        = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    RECT bounds{0, 0, (work.right - work.left) * 3 / 4, 0};
    DrawTextW(dc, content.c_str(), int(content.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(text, dc);

    const int textWidth = bounds.right - bounds.left;
    const int textHeight = bounds.bottom - bounds.top;
    const int clientWidth = std::max(textWidth, buttonWidth) + 2 * margin;
    const int clientHeight = margin + textHeight + spacing + buttonHeight + margin;
    SetWindowPos(text, nullptr, margin, margin, textWidth, textHeight, SWP_NOZORDER);
    SetWindowPos(button, nullptr, (clientWidth - buttonWidth) / 2, margin + textHeight + spacing,
                 buttonWidth, buttonHeight, SWP_NOZORDER);

    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto *content = reinterpret_cast<const TMessage *>(lParam);
        SetWindowTextW(dialog, content->Caption.c_str());
        SetDlgItemTextW(dialog, TextId, content->Text.c_str());
        Layout(dialog);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

void ExecCentred(HWND owner, std::u16string_view caption, std::u16string_view text)
{
    TTemplate dialog;
    dialog.Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    dialog.Dword(0);
    dialog.Word(2);
    for (int i = 0; i < 4; ++i)
        dialog.Word(0);
    dialog.Word(0); // no menu
    dialog.Word(0); // the dialog class
    dialog.Word(0); // the caption comes with the text
    dialog.Word(8);
    dialog.String(L"MS Shell Dlg");
    dialog.Item(SS_LEFT | SS_NOPREFIX, TextId, 0x0082, L"");
    dialog.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 0x0080, L"OK");

    const TMessage content{Wide(caption), Wide(text)};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Data(), owner, DialogProc,
                            reinterpret_cast<LPARAM>(&content));
}
