// SPDX-License-Identifier: MIT
// Each kind of control as the system's windows, subclassed so that the keys, the
// focus and the notifications reach the API's events.
#include "NativeControl.h"

#include "Accessible.h"
#include "ContainerWindow.h"
#include "Dpi.h"
#include "NativeDialog.h"
#include "NativeForm.h"
#include "Shell.h"
#include "SystemError.h"
#include "Wide.h"

#include <commctrl.h>
#include <oleacc.h>

namespace {

// The one property each window of a control carries: the control it belongs to.
constexpr wchar_t ControlProperty[] = L"SetclassControl";

// Child window identifiers start above IDOK and IDCANCEL: the dialog keys send
// those two to the form for Enter and Escape, and they must name no control.
int nextId = 100;

} // namespace

TNativeControl::TNativeControl(TNativeForm &form, const TControlDesign &design, HWND parent,
                               HFONT font)
    : TNativeControlBase(form, design)
    , font(font)
{
    switch (design.Kind) {
    case TControlKind::Label:
        CreateLabel(parent);
        break;
    case TControlKind::Button:
        CreateButton(parent);
        break;
    case TControlKind::RadioGroup:
        CreateRadioGroup(parent);
        break;
    case TControlKind::Memo:
        CreateMemo(parent);
        break;
    case TControlKind::Panel:
        CreatePanel(parent);
        break;
    case TControlKind::Edit:
        CreateEdit(parent);
        break;
    case TControlKind::StaticText:
        CreateStaticText(parent);
        break;
    }
    if (!design.Visible)
        ShowWindow(handle, SW_HIDE);
}

TNativeControl::~TNativeControl() = default;

HWND TNativeControl::CreateChild(const wchar_t *className, DWORD style, DWORD exStyle, int x, int y,
                                 int width, int height, HWND parent)
{
    HWND child = CreateWindowExW(exStyle, className, Wide(Design().Text).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(INT_PTR(nextId++)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (!child)
        StopOnSystemError(L"a control of its window");
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    Subclass(child);
    return child;
}

void TNativeControl::Subclass(HWND window)
{
    if (!SetPropW(window, ControlProperty, this))
        StopOnSystemError(L"a control of its window");
    // SetWindowSubclass sets no last error: a stop on it would name another call's reason.
    if (!SetWindowSubclass(window, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this)))
        StopWithReason(L"a control of its window",
                       L"the common controls did not pass its messages to the program");
}

void TNativeControl::CreateLabel(HWND parent)
{
    // One line, never wrapped; wider than the design's box where its text is, from
    // the same left edge.
    handle = CreateChild(L"STATIC", SS_LEFTNOWORDWRAP, 0, Scaled(Design().Left), Scaled(Design().Top),
                         Scaled(Design().Width), Scaled(Design().Height), parent);
    GrowToText();
}

void TNativeControl::GrowToText()
{
    const int width = TextWidthOf(WindowText(handle));
    if (width > Scaled(Design().Width))
        SetWindowPos(handle, nullptr, 0, 0, width, Scaled(Design().Height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TNativeControl::CreateButton(HWND parent)
{
    handle = CreateChild(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, Scaled(Design().Left),
                         Scaled(Design().Top), Scaled(Design().Width), Scaled(Design().Height), parent);
}

void TNativeControl::CreateRadioGroup(HWND parent)
{
    const int width = Scaled(Design().Width);
    const int height = Scaled(Design().Height);
    container = std::make_unique<TContainerWindow>(parent, Scaled(Design().Left), Scaled(Design().Top),
                                                   width, height, false);
    handle = container->Window();
    Subclass(handle);

    // The items come first in the Z order, so that the group box never paints over them;
    // only the first is a tab stop, and the arrow keys move within the group.
    for (std::size_t i = 0; i < Design().Items.size(); ++i) {
        const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        HWND item = CreateChild(L"BUTTON", style, 0, 0, 0, 0, 0, handle);
        SetWindowTextW(item, Wide(Design().Items[i]).c_str());
        items.push_back(item);
    }
    // The box's window text is the design's caption; the box itself is painted here
    // (PaintGroupBox).
    groupBox = CreateChild(L"BUTTON", BS_GROUPBOX | WS_GROUP, 0, 0, 0, width, height, handle);
    PlaceItems();
}

void TNativeControl::PlaceItems()
{
    // The items share the group's inside below its caption's line, a few pixels in
    // from its frame; the rows are spread evenly over that height, what is left of it
    // shared out above and below.
    const TControlDesign &design = Design();
    const int width = Scaled(design.Width);
    const int height = Scaled(design.Height);
    const TEXTMETRICW metrics = TextMetrics(handle, font);
    const int rows = RadioRows(design);
    const int spare = height - metrics.tmHeight - Scaled(5);
    const TBox inside{Scaled(RadioSideInset), metrics.tmHeight + 1 + spare % rows / 2, width - Scaled(10), spare};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TBox box = RadioItemBox(design, int(i), inside);
        SetWindowPos(items[i], nullptr, box.Left, box.Top, box.Width, box.Height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(groupBox, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TNativeControl::Rescale(HFONT newFont)
{
    // Every place and size again from the design at the screen's new DPI, every
    // window in the new font.
    font = newFont;
    SetWindowPos(handle, nullptr, Scaled(Design().Left), Scaled(Design().Top), Scaled(Design().Width),
                 Scaled(Design().Height), SWP_NOZORDER | SWP_NOACTIVATE);
    std::vector<HWND> windows = items;
    windows.push_back(groupBox ? groupBox : handle);
    for (HWND window : windows)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    switch (Design().Kind) {
    case TControlKind::RadioGroup:
        PlaceItems();
        break;
    case TControlKind::Label:
        GrowToText();
        break;
    case TControlKind::StaticText:
        FitToText();
        break;
    case TControlKind::Button:
    case TControlKind::Memo:
    case TControlKind::Panel:
    case TControlKind::Edit:
        break;
    }
}

void TNativeControl::CreateMemo(HWND parent)
{
    // Wrapping (no ES_AUTOHSCROLL), no scroll bars; ES_AUTOVSCROLL lets it take lines
    // past its bottom edge.
    handle = CreateChild(L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP,
                         WS_EX_CLIENTEDGE, Scaled(Design().Left), Scaled(Design().Top),
                         Scaled(Design().Width), Scaled(Design().Height), parent);
    // The multi-line edit's default limit would silently stop taking report lines.
    SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
}

void TNativeControl::CreatePanel(HWND parent)
{
    container
        = std::make_unique<TContainerWindow>(parent, Scaled(Design().Left), Scaled(Design().Top),
                                             Scaled(Design().Width), Scaled(Design().Height), true);
    handle = container->Window();
    Subclass(handle);
}

void TNativeControl::CreateEdit(HWND parent)
{
    handle = CreateChild(L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                         Scaled(Design().Left), Scaled(Design().Top), Scaled(Design().Width),
                         Scaled(Design().Height), parent);
    // The system's own limit for a single-line edit, said where every port reads it.
    SendMessageW(handle, EM_SETLIMITTEXT, EditLimit, 0);
}

void TNativeControl::CreateStaticText(HWND parent)
{
    // The text is shown as typed: an ampersand is no mnemonic here.
    handle = CreateChild(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, Scaled(Design().Left),
                         Scaled(Design().Top), Scaled(Design().Width), Scaled(Design().Height), parent);
    FitToText();
}

void TNativeControl::Show()
{
    ShowWindow(handle, SW_SHOW);
}

void TNativeControl::Hide()
{
    ShowWindow(handle, SW_HIDE);
}

void TNativeControl::SetFocus()
{
    // A radio group takes the focus on its selected item, or on its first.
    const int index = ItemIndex();
    ::SetFocus(items.empty() ? handle : items[index < 0 ? 0 : index]);
}

std::u16string TNativeControl::Text() const
{
    return WindowText(handle);
}

void TNativeControl::SetText(std::u16string_view text)
{
    SetWindowTextW(handle, Wide(text).c_str());
    if (Design().Kind == TControlKind::StaticText)
        FitToText();
    ForgetUndo();
}

void TNativeControl::EmptyMemo()
{
    SetWindowTextW(handle, L"");
    SendMessageW(handle, EM_SETMODIFY, FALSE, 0);
    ForgetUndo();
}

void TNativeControl::AppendLines(const std::vector<std::u16string> &lines)
{
    // Each line ends in CR LF, so that the next one starts on a line of its own;
    // text the user typed without a line end first gets one. All in one insertion:
    // the system's edit lays out, scrolls and redraws at every one.
    const int length = GetWindowTextLengthW(handle);
    std::wstring text;
    if (UserLineOpen())
        text = L"\r\n";
    for (const std::u16string &line : lines)
        text += Wide(line) + L"\r\n";
    SendMessageW(handle, EM_SETSEL, length, length);
    SendMessageW(handle, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(handle, EM_SETMODIFY, FALSE, 0);
    ForgetUndo();
}

bool TNativeControl::UserLineOpen() const
{
    // The edit flags every change to its text, and the program clears the flag after
    // each of its own, so that it tells of the user's alone: unflagged, the memo ends
    // as the program left it, at the start of a line. Only after the user's typing is
    // the last line looked up, which the system's edit finds by walking every line
    // before it, a cost that grows with every line of the memo.
    if (!SendMessageW(handle, EM_GETMODIFY, 0, 0))
        return false;
    const LRESULT lastLine = SendMessageW(handle, EM_GETLINECOUNT, 0, 0) - 1;
    const LRESULT lastLineStart = SendMessageW(handle, EM_LINEINDEX, lastLine, 0);
    return SendMessageW(handle, EM_LINELENGTH, lastLineStart, 0) > 0;
}

int TNativeControl::ItemIndex() const
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (SendMessageW(items[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return int(i);
    return -1;
}

void TNativeControl::FitToText()
{
    // The width follows the text, in the control's font; the height stays the design's.
    SetWindowPos(handle, nullptr, 0, 0, TextWidthOf(WindowText(handle)), Scaled(Design().Height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(GetParent(handle), nullptr, TRUE);
}

std::wstring TNativeControl::SpokenName() const
{
    // A radio group is named by its caption, which its group box draws.
    if (!Design().SpokenName.empty())
        return Wide(Design().SpokenName);
    return Design().Kind == TControlKind::RadioGroup ? Wide(Design().Text) : std::wstring();
}

int TNativeControl::TextWidthOf(std::u16string_view text) const
{
    HDC dc = MeasuringDC(handle);
    HGDIOBJ previous = SelectObject(dc, font);
    const int width = TextWidth(dc, Wide(text));
    SelectObject(dc, previous);
    ReleaseDC(handle, dc);
    return width;
}

void TNativeControl::ForgetUndo()
{
    // What the program wrote is not the user's to undo.
    if (Design().Kind == TControlKind::Memo || Design().Kind == TControlKind::Edit)
        SendMessageW(handle, EM_EMPTYUNDOBUFFER, 0, 0);
}

LRESULT TNativeControl::Command(WPARAM wParam, LPARAM lParam)
{
    HWND from = reinterpret_cast<HWND>(lParam);
    auto *control = from ? static_cast<TNativeControl *>(GetPropW(from, ControlProperty)) : nullptr;
    if (control)
        control->OnNotification(from, HIWORD(wParam));
    return 0;
}

void TNativeControl::OnNotification(HWND from, WORD code)
{
    if (code != BN_CLICKED)
        return;
    if (Design().Kind == TControlKind::Button && from == handle)
        OnClicked();
    else if (Design().Kind == TControlKind::RadioGroup)
        OnItemSelected();
}

void TNativeControl::OnClicked()
{
    RaiseClick();
}

void TNativeControl::OnItemSelected()
{
    // An item also says "clicked" when it merely takes the focus; only a new
    // selection is the event.
    const int index = ItemIndex();
    if (index == lastIndex)
        return;
    lastIndex = index;
    // Tab comes back to the selected item, as in a dialog.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LONG_PTR style = GetWindowLongPtrW(items[i], GWL_STYLE);
        const LONG_PTR tabStop = int(i) == index ? WS_TABSTOP : 0;
        SetWindowLongPtrW(items[i], GWL_STYLE, (style & ~LONG_PTR(WS_TABSTOP)) | tabStop);
    }
    RaiseClick();
}

LRESULT CALLBACK TNativeControl::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR, DWORD_PTR reference)
{
    auto *self = reinterpret_cast<TNativeControl *>(reference);
    switch (message) {
    case WM_SETFOCUS:
        self->Form().RememberFocus(window);
        break;
    case WM_GETDLGCODE:
        return self->DialogCode(window, wParam, lParam);
    case WM_KEYDOWN:
        if (self->OnKeyDown(wParam, lParam))
            return 0;
        break;
    case WM_CHAR:
        if (self->OnCharacter(wParam))
            return 0;
        break;
    case WM_UNDO:
    case EM_UNDO:
        return Undo(window, message);
    case WM_PASTE:
        if (self->Design().Kind == TControlKind::Memo && window == self->handle)
            return self->PasteIntoMemo(window);
        break;
    case WM_GETOBJECT:
        // A panel is a group of controls to a screen reader, not a pane of a window.
        if (window == self->handle
            && (!self->SpokenName().empty() || self->Design().Kind == TControlKind::Panel)) {
            const long role = self->Design().Kind == TControlKind::Panel ? ROLE_SYSTEM_GROUPING : 0;
            if (LRESULT object = AccessibleObject(window, wParam, lParam, self->SpokenName(), role, {}))
                return object;
        }
        break;
    case WM_PAINT:
        if (window == self->groupBox)
            return self->PaintGroupBox();
        break;
    case WM_NCDESTROY:
        RemovePropW(window, ControlProperty);
        RemoveWindowSubclass(window, SubclassProc, 0);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT TNativeControl::PaintGroupBox()
{
    // The system's box leaves a gap in its frame line as wide as it measures its
    // caption, and Wine draws the letters wider than it measures them, so that the
    // line would run through the last one. The box is drawn here instead, as the
    // classic style draws it: an etched frame whose top line leaves the room that
    // the caption's letters take on screen (TextWidth), the caption in that gap.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(groupBox, &paint);
    RECT client;
    GetClientRect(groupBox, &client);
    HGDIOBJ previous = SelectObject(dc, font);
    const TEXTMETRICW metrics = TextMetrics(dc);
    const std::wstring caption = Wide(WindowText(groupBox));
    const int left = CaptionInset();
    const int gap = TextWidth(dc, caption);
    RECT frame = client;
    frame.top = metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const HBRUSH face = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(groupBox), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
        reinterpret_cast<LPARAM>(groupBox)));
    if (!caption.empty()) {
        RECT room{left - Scaled(2), 0, left + gap, metrics.tmHeight};
        FillRect(dc, &room, face ? face : GetSysColorBrush(COLOR_BTNFACE));
        RECT text{left, 0, left + gap, metrics.tmHeight};
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(groupBox) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, caption.c_str(), int(caption.size()), &text, DT_SINGLELINE | DT_NOCLIP);
    }
    SelectObject(dc, previous);
    EndPaint(groupBox, &paint);
    return 0;
}

int TNativeControl::CaptionInset()
{
    // Where the system's box starts its caption: as far in as the items.
    return Scaled(RadioSideInset);
}

LRESULT TNativeControl::Undo(HWND window, UINT message)
{
    // The system's edit would redo on a second undo; here undo only ever takes the
    // user's last typing back, and never what the program wrote.
    const LRESULT undone = DefSubclassProc(window, message, 0, 0);
    SendMessageW(window, EM_EMPTYUNDOBUFFER, 0, 0);
    return undone;
}

LRESULT TNativeControl::DialogCode(HWND window, WPARAM wParam, LPARAM lParam)
{
    LRESULT code = DefSubclassProc(window, WM_GETDLGCODE, wParam, lParam);
    const MSG *message = reinterpret_cast<const MSG *>(lParam);
    if (!message || message->message != WM_KEYDOWN)
        return code;
    // Enter (and Escape) in an edit are characters for its key handler, not the
    // dialog keys of a default or cancel button, which this window has none of;
    // Enter on a push button presses it.
    const bool edit = Design().Kind == TControlKind::Edit;
    const bool button = Design().Kind == TControlKind::Button;
    // Tab leaves the memo, as it leaves every other control; the multi-line edit
    // would take it as text.
    if (Design().Kind == TControlKind::Memo && message->wParam == VK_TAB)
        code &= ~LRESULT(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    if ((edit && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        || (button && message->wParam == VK_RETURN))
        code |= DLGC_WANTMESSAGE;
    return code;
}

bool TNativeControl::OnKeyDown(WPARAM key, LPARAM flags)
{
    // Shift+Insert pastes into the memo through the same check as Ctrl+V.
    if (Design().Kind == TControlKind::Memo && key == VK_INSERT && GetKeyState(VK_SHIFT) < 0
        && GetKeyState(VK_CONTROL) >= 0) {
        SendMessageW(handle, WM_PASTE, 0, 0);
        return true;
    }
    if (Design().Kind != TControlKind::Button || key != VK_RETURN)
        return false;
    // Plain Enter only, once per stroke: a held key does not press again.
    const bool repeated = (flags & (LPARAM(1) << 30)) != 0;
    if (repeated || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0)
        return false;
    OnClicked();
    return true;
}

bool TNativeControl::LineWouldGrowPastLimit(const std::wstring &inserted) const
{
    // The line the selection stands on, before and after it, joined to what would
    // replace the selection: its first line and its last, and every line between.
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring text = Wide(WindowText(handle));
    const std::size_t lineStart = text.find_last_of(L"\r\n", start == 0 ? std::wstring::npos : start - 1);
    const std::size_t before = start - (lineStart == std::wstring::npos ? 0 : lineStart + 1);
    const std::size_t lineEnd = text.find_first_of(L"\r\n", end);
    const std::size_t after = (lineEnd == std::wstring::npos ? text.size() : lineEnd) - end;
    std::size_t run = before;
    for (wchar_t c : inserted) {
        if (c == L'\r' || c == L'\n') {
            if (run > MemoLineLimit)
                return true;
            run = 0;
        } else {
            ++run;
        }
    }
    return run + after > MemoLineLimit;
}

LRESULT TNativeControl::PasteIntoMemo(HWND window)
{
    std::wstring pasted;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) && OpenClipboard(window)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto *text = static_cast<const wchar_t *>(GlobalLock(data))) {
                pasted = text;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    if (!LineWouldGrowPastLimit(pasted))
        return DefSubclassProc(window, WM_PASTE, 0, 0);
    // Refused whole, nothing of it half taken, and said: the text is still on the
    // clipboard, for a program that takes longer lines.
    TNativeDialog dialog(TDialogKind::Information);
    dialog.ExecCentred(TitleFromFileName(ProgramPath()),
                       u"Текст не вставлен: в поле «Результат» строка не длиннее "
                           + Utf16(std::to_wstring(MemoLineLimit)) + u" знаков.");
    return 0;
}

bool TNativeControl::OnCharacter(WPARAM &character)
{
    if (Design().Kind == TControlKind::Memo) {
        // Ctrl+V, as the edit takes it, goes through the same paste.
        if (character == 0x16) {
            SendMessageW(handle, WM_PASTE, 0, 0);
            return true;
        }
        if (character >= L' ' && LineWouldGrowPastLimit(std::wstring(1, wchar_t(character)))) {
            MessageBeep(MB_OK);
            return true;
        }
        return false;
    }
    if (Design().Kind != TControlKind::Edit)
        return false;
    char16_t key = char16_t(character);
    RaiseKeyPress(key);
    if (key == 0)
        return true;
    character = key;
    return false;
}
