// SPDX-License-Identifier: MIT
// The information dialog and the error box: one dialog of our own, made in memory,
// with the stop icon for an error. The system's message box is not used: it names
// its button in the system's language, centres itself where the system likes, and
// under Wine it measures its text narrower than it draws it, so that the last
// letter of a text can go missing.
#include "NativeDialog.h"

#include "Accessible.h"
#include "Dpi.h"
#include "NativeForm.h"
#include "SystemError.h"
#include "Wide.h"

#include <oleacc.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr WORD ProgramIconId = 1; // the executable's icon resource
constexpr WORD IconId = 99;
constexpr WORD TextId = 100;
constexpr WORD TemplatePoints = 8; // the template font's size, from which its dialog units come
// How the text's static control (SS_LEFT, SS_NOPREFIX) draws its text.
constexpr UINT DrawnFormat = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

struct TMessage
{
    std::wstring Caption;
    std::wstring Text;
    HICON Icon; // the stop icon, for an error
    HFONT Font;
};

// The icon's size in the dialog: the system's, which is the system DPI's, at the
// DPI of the owner's monitor, which the form has taken.
int IconSize()
{
    return MulDiv(GetSystemMetrics(SM_CXICON), ScreenDpi(), SystemDpi());
}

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

bool IsPairStart(const std::wstring &text, std::size_t i)
{
    return IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]);
}

// The work area of the screen the dialog's owner stands on; the primary screen's
// where that screen cannot be asked, so that the dialog still wraps its text to a
// width and stands on the screen.
RECT WorkArea(HWND owner)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return monitor.rcWork;
    RECT primary{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0))
        StopOnSystemError(L"the place of its dialog on the screen");
    return primary;
}

// How wide the dialog lets its text grow before it wraps it.
int WrapLimit(HWND owner)
{
    const RECT work = WorkArea(owner);
    return (work.right - work.left) / 2;
}

// The length of the line end at `i`, as the system draws text: CR LF, a lone CR
// and a lone LF each end a line; 0 where none stands.
std::size_t LineEndAt(const std::wstring &text, std::size_t i)
{
    if (text[i] == L'\r')
        return i + 1 < text.size() && text[i + 1] == L'\n' ? 2 : 1;
    return text[i] == L'\n' ? 1 : 0;
}

// The lines the dialog shows the text on, each no wider than `limit`: broken at the
// last space that fits, each line end made one LF.
std::wstring Wrapped(HDC dc, const std::wstring &text, int limit)
{
    std::wstring lines;
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::wstring::npos;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t end = LineEndAt(text, i)) {
            lines += L'\n';
            i += end;
            lineStart = lines.size();
            lastSpace = std::wstring::npos;
            continue;
        }
        const std::size_t length = IsPairStart(text, i) ? 2 : 1;
        const std::wstring candidate = lines.substr(lineStart) + text.substr(i, length);
        if (lines.size() > lineStart && TextWidth(dc, candidate) > limit) {
            if (lastSpace != std::wstring::npos) {
                lines[lastSpace] = L'\n';
                lineStart = lastSpace + 1;
            } else {
                lines += L'\n';
                lineStart = lines.size();
            }
            lastSpace = std::wstring::npos;
        }
        if (text[i] == L' ')
            lastSpace = lines.size();
        lines.append(text, i, length);
        i += length;
    }
    return lines;
}

// The room the text takes as the dialog's static control draws it: as wide as its
// widest line wrapped at `limit`, and as high as the control lays it out at that
// width, tabs expanded and every line end kept.
SIZE Extent(HDC dc, const std::wstring &text, int limit)
{
    SIZE extent{0, 0};
    const TEXTMETRICW metrics = TextMetrics(dc);
    const std::wstring lines = Wrapped(dc, text, limit);
    for (std::size_t start = 0;;) {
        const std::size_t end = lines.find(L'\n', start);
        const std::wstring line = lines.substr(start, end == std::wstring::npos ? end : end - start);
        extent.cx = std::max(extent.cx, LONG(TextWidth(dc, line)));
        extent.cy += metrics.tmHeight;
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    RECT laidOut{0, 0, extent.cx, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &laidOut, DrawnFormat);
    extent.cx = std::max(extent.cx, laidOut.right);
    extent.cy = std::max(extent.cy, laidOut.bottom);
    return extent;
}

// Sizes the dialog around its icon, its text and its button, and centres it on
// the screen its owner stands on, in that screen's work area.
void Layout(HWND dialog, const TMessage &content)
{
    HWND icon = GetDlgItem(dialog, IconId);
    HWND text = GetDlgItem(dialog, TextId);
    HWND button = GetDlgItem(dialog, IDOK);
    // The template's dialog units come from its font. Windows makes that font at the
    // system DPI, and the units are then scaled here, as the text's font is, to the
    // DPI of the monitor the dialog opens on; Windows 10 (from 1703) makes it at that
    // monitor's DPI itself, and the units are already right.
    LOGFONTW templateFont{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof templateFont,
               &templateFont);
    const bool systemDpiUnits
        = templateFont.lfHeight == -MulDiv(TemplatePoints, SystemDpi(), 72);
    const int unitsDpi = systemDpiUnits ? SystemDpi() : ScreenDpi();
    RECT units{7, 7, 50, 14}; // margin, spacing, button width and height
    MapDialogRect(dialog, &units);
    const int margin = MulDiv(units.left, ScreenDpi(), unitsDpi);
    const int spacing = MulDiv(units.top, ScreenDpi(), unitsDpi);
    const int buttonWidth = MulDiv(units.right, ScreenDpi(), unitsDpi);
    const int buttonHeight = MulDiv(units.bottom, ScreenDpi(), unitsDpi);
    const int iconSize = content.Icon ? IconSize() : 0;
    const int iconRoom = content.Icon ? iconSize + 2 * spacing : 0;

    const RECT work = WorkArea(GetWindow(dialog, GW_OWNER));

    HDC dc = MeasuringDC(text);
    HGDIOBJ previous = SelectObject(dc, content.Font);
    const int limit = WrapLimit(GetWindow(dialog, GW_OWNER));
    const std::wstring &shown = content.Text;
    const SIZE extent = Extent(dc, shown, limit);
    SelectObject(dc, previous);
    ReleaseDC(text, dc);
    SetWindowTextW(text, shown.c_str());

    const int bodyHeight = std::max<int>(extent.cy, iconSize);
    const int clientWidth = std::max<int>(iconRoom + extent.cx, buttonWidth) + 2 * margin;
    const int clientHeight = margin + bodyHeight + spacing + buttonHeight + margin;
    if (icon)
        SetWindowPos(icon, nullptr, margin + spacing, margin, iconSize, iconSize, SWP_NOZORDER);
    SetWindowPos(text, nullptr, margin + iconRoom, margin + (bodyHeight - extent.cy) / 2,
                 extent.cx, extent.cy, SWP_NOZORDER);
    SetWindowPos(button, nullptr, (clientWidth - buttonWidth) / 2, margin + bodyHeight + spacing,
                 buttonWidth, buttonHeight, SWP_NOZORDER);

    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
}

// A dialog's caption and its Alt+Tab entry show the program's icon, as its window's
// do: a dialog has no class icon of its own, and the system would show its default.
void SetProgramIcon(HWND dialog)
{
    const int dpi = ScreenDpi();
    for (const auto &[which, metric] : {std::pair{ICON_SMALL, SM_CXSMICON}, std::pair{ICON_BIG, SM_CXICON}}) {
        const int size = MulDiv(GetSystemMetrics(metric), dpi, SystemDpi());
        if (HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ProgramIconId), IMAGE_ICON,
                                     size, size, LR_SHARED))
            SendMessageW(dialog, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto *content = reinterpret_cast<const TMessage *>(lParam);
        SetWindowLongPtrW(dialog, GWLP_USERDATA, LONG_PTR(content->Icon != nullptr));
        SetWindowTextW(dialog, content->Caption.c_str());
        for (int id : {int(TextId), int(IDOK)})
            SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(content->Font),
                                FALSE);
        if (content->Icon)
            SendDlgItemMessageW(dialog, IconId, STM_SETICON, reinterpret_cast<WPARAM>(content->Icon), 0);
        SetProgramIcon(dialog);
        Layout(dialog, *content);
        return TRUE;
    }
    case WM_GETOBJECT: {
        // A dialog, whatever the system's object would call its client area, and the
        // icon's meaning in words, for a screen reader: what kind of dialog it is.
        const bool stop = GetWindowLongPtrW(dialog, GWLP_USERDATA) != 0;
        if (LRESULT object = AccessibleObject(dialog, wParam, lParam, {}, ROLE_SYSTEM_DIALOG,
                                              stop ? L"Ошибка" : L"Информация")) {
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, object);
            return TRUE;
        }
        break;
    }
    case WM_SYSCOMMAND:
        // A dialog that the window manager minimises comes straight back: it has
        // no button on the task bar to come back from.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
            ShowWindow(dialog, SW_RESTORE);
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// The dialog's template: its frame, then the icon for an error, the text and "OK",
// each placed once the text is measured.
TTemplate DialogTemplate(bool stopIcon)
{
    TTemplate dialog;
    dialog.Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    dialog.Dword(0);
    dialog.Word(stopIcon ? 3 : 2);
    for (int i = 0; i < 4; ++i)
        dialog.Word(0);
    dialog.Word(0); // no menu
    dialog.Word(0); // the dialog class
    dialog.Word(0); // the caption comes with the text
    dialog.Word(TemplatePoints);
    dialog.String(L"MS Shell Dlg");
    if (stopIcon)
        dialog.Item(SS_ICON | SS_REALSIZECONTROL, IconId, 0x0082, L""); // drawn at the item's size
    dialog.Item(SS_LEFT | SS_NOPREFIX, TextId, 0x0082, L"");
    dialog.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 0x0080, L"OK");
    return dialog;
}

// The system's font for messages, at the DPI of the monitor that the form stands
// on (the system gives it at the system DPI). The structure grew in Windows Vista
// by its last member, and Windows XP refuses a size it does not know: the full
// size first, then XP's.
HFONT MessageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        metrics = NONCLIENTMETRICSW{};
        metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
            StopOnSystemError(L"the font of its messages");
    }
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, ScreenDpi(), SystemDpi());
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (!font)
        StopOnSystemError(L"the font of its messages");
    return font;
}

// The dialog belongs to the main form, which takes no input while it is open.
HWND DialogOwner()
{
    TNativeForm *form = TNativeForm::Main();
    return form && form->Window() ? form->Window() : GetActiveWindow();
}

// Whether the main form's window has been closed: the program is ending.
bool MainWindowClosed()
{
    TNativeForm *form = TNativeForm::Main();
    return form && !form->Window();
}

} // namespace

HICON StopIcon(int size)
{
    HICON icon = nullptr;
    if (const TLoadIconWithScaleDown load = SystemLoadIconWithScaleDown())
        if (SUCCEEDED(load(nullptr, IDI_HAND, size, size, &icon)) && icon)
            return icon;
    if ((icon = static_cast<HICON>(LoadImageW(nullptr, IDI_HAND, IMAGE_ICON, size, size, 0))))
        return icon;
    return CopyIcon(LoadIconW(nullptr, IDI_HAND));
}

TNativeDialog::TNativeDialog(TDialogKind kind)
    : stopIcon(kind == TDialogKind::Error)
    , owner(DialogOwner())
    , ownerClosed(MainWindowClosed())
    , font(MessageFont())
{
}

TNativeDialog::~TNativeDialog()
{
    DeleteObject(font);
}

int TNativeDialog::Room() const
{
    return WrapLimit(owner);
}

int TNativeDialog::TextWidth(std::u16string_view run) const
{
    HDC dc = MeasuringDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    const int width = ::TextWidth(dc, Wide(run));
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return width;
}

void TNativeDialog::ExecCentred(std::u16string_view caption, std::u16string_view text)
{
    // Once the window is gone, closed while an earlier dialog was up, no dialog
    // opens: the program is ending.
    if (ownerClosed)
        return;
    const TTemplate dialog = DialogTemplate(stopIcon);
    // The icon at the size it is shown at, not the system's stretched: sharp on a
    // monitor of another scale.
    const TMessage content{Wide(caption), Wide(text), stopIcon ? StopIcon(IconSize()) : nullptr, font};
    if (stopIcon)
        MessageBeep(MB_ICONHAND);
    // The dialog ends only with OK or Cancel (1 or 2): 0 and -1 say that it could not
    // be made. Its message is not lost: the stop names it, as it names every other
    // failure, rather than let the handler carry on as if it had been read. A dialog
    // that fails in the making may set no last error.
    SetLastError(0);
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Data(), owner,
                                                   DialogProc, reinterpret_cast<LPARAM>(&content));
    const DWORD error = GetLastError();
    if (content.Icon)
        DestroyIcon(content.Icon);
    // A window closed while its dialog is up (as Task Manager's End task closes it)
    // takes the dialog with it, and the dialog's call then fails: that is the
    // program's close, not a failure, and it ends as a close does.
    const bool ownerClosedMeanwhile = owner && !IsWindow(owner);
    if ((result == 0 || result == -1) && !ownerClosedMeanwhile) {
        SetLastError(error);
        StopOnSystemError((L"the dialog \"" + content.Text + L"\"").c_str());
    }
}
