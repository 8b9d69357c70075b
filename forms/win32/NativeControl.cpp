// SPDX-License-Identifier: MIT
#include "NativeControl.h"

#include "Accessible.h"
#include "ContainerWindow.h"
#include "Dpi.h"
#include "Shell.h"
#include "SystemError.h"
#include "Wide.h"

#include <commctrl.h>

namespace {

constexpr wchar_t ControlProperty[] = L"SetclassControl";
// Posted to a memo by its first line appended since the message loop last turned.
constexpr UINT WritePendingLinesMessage = WM_APP + 1;

// Child window identifiers start above IDOK and IDCANCEL: the dialog keys send
// those two to the form for Enter and Escape, and they must name no control.
int nextId = 100;

} // namespace

TNativeControl::TNativeControl(const TControlDesign &design, HWND parent, HFONT font,
                               std::function<void(HWND)> focusTaken)
    : design(design)
    , font(font)
    , focusTaken(std::move(focusTaken))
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
    HWND child = CreateWindowExW(exStyle, className, Wide(design.Text).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(INT_PTR(nextId++)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (!child)
        StopOnSystemError(L"a control of its window");
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetPropW(child, ControlProperty, this);
    EnrolForCommands(child, this);
    SetWindowSubclass(child, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    return child;
}

void TNativeControl::CreateLabel(HWND parent)
{
    // One line, never wrapped; wider than the design's box where its text is, from
    // the same left edge.
    handle = CreateChild(L"STATIC", SS_LEFTNOWORDWRAP, 0, Scaled(design.Left), Scaled(design.Top),
                         Scaled(design.Width), Scaled(design.Height), parent);
    GrowToText();
}

void TNativeControl::GrowToText()
{
    const int width = TextWidthOf(WindowText(handle));
    if (width > Scaled(design.Width))
        SetWindowPos(handle, nullptr, 0, 0, width, Scaled(design.Height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TNativeControl::CreateButton(HWND parent)
{
    handle = CreateChild(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, Scaled(design.Left),
                         Scaled(design.Top), Scaled(design.Width), Scaled(design.Height), parent);
}

void TNativeControl::CreateRadioGroup(HWND parent)
{
    const int width = Scaled(design.Width);
    const int height = Scaled(design.Height);
    container = std::make_unique<TContainerWindow>(parent, Scaled(design.Left), Scaled(design.Top),
                                                   width, height, false);
    handle = container->Window();
    SetPropW(handle, ControlProperty, this);
    SetWindowSubclass(handle, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));

    // The items come first in the Z order, so that the group box never paints over them;
    // only the first is a tab stop, and the arrow keys move within the group.
    for (std::size_t i = 0; i < design.Items.size(); ++i) {
        const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        HWND item = CreateChild(L"BUTTON", style, 0, 0, 0, 0, 0, handle);
        SetWindowTextW(item, Wide(design.Items[i]).c_str());
        items.push_back(item);
    }
    // The box's window text is the design's caption; the box itself is painted here
    // (PaintGroupBox).
    groupBox = CreateChild(L"BUTTON", BS_GROUPBOX | WS_GROUP, 0, 0, 0, width, height, handle);
    PlaceItems();
}

void TNativeControl::PlaceItems()
{
    // The items in columns under the caption, filled column by column: each column
    // as wide as the group's inside shares out, the rows spread evenly over the
    // height below the caption.
    const int width = Scaled(design.Width);
    const int height = Scaled(design.Height);
    HDC dc = GetDC(handle);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(handle, dc);
    const int count = int(items.size());
    const int columns = design.Columns > 0 ? design.Columns : 1;
    const int perColumn = (count + columns - 1) / columns;
    const int itemWidth = (width - Scaled(10)) / columns;
    const int spare = height - metrics.tmHeight - Scaled(5);
    const int itemHeight = perColumn > 0 ? spare / perColumn : 0;
    const int topMargin = metrics.tmHeight + 1 + (perColumn > 0 ? spare % perColumn / 2 : 0);
    for (int i = 0; i < count; ++i)
        SetWindowPos(items[i], nullptr, i / perColumn * itemWidth + Scaled(8),
                     i % perColumn * itemHeight + topMargin, itemWidth, itemHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(groupBox, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TNativeControl::Rescale(HFONT newFont)
{
    // Every place and size again from the design at the screen's new DPI, every
    // window in the new font.
    font = newFont;
    SetWindowPos(handle, nullptr, Scaled(design.Left), Scaled(design.Top), Scaled(design.Width),
                 Scaled(design.Height), SWP_NOZORDER | SWP_NOACTIVATE);
    std::vector<HWND> windows = items;
    windows.push_back(groupBox ? groupBox : handle);
    for (HWND window : windows)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (design.Kind == TControlKind::RadioGroup)
        PlaceItems();
    else if (design.Kind == TControlKind::Label)
        GrowToText();
    else if (design.Kind == TControlKind::StaticText)
        FitToText();
}

void TNativeControl::CreateMemo(HWND parent)
{
    // Wrapping (no ES_AUTOHSCROLL), no scroll bars; ES_AUTOVSCROLL lets it take lines
    // past its bottom edge.
    handle = CreateChild(L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP,
                         WS_EX_CLIENTEDGE, Scaled(design.Left), Scaled(design.Top),
                         Scaled(design.Width), Scaled(design.Height), parent);
    // The multi-line edit's default limit would silently stop taking report lines.
    SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
}

void TNativeControl::CreatePanel(HWND parent)
{
    container
        = std::make_unique<TContainerWindow>(parent, Scaled(design.Left), Scaled(design.Top),
                                             Scaled(design.Width), Scaled(design.Height), true);
    handle = container->Window();
    SetPropW(handle, ControlProperty, this);
    SetWindowSubclass(handle, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void TNativeControl::CreateEdit(HWND parent)
{
    handle = CreateChild(L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                         Scaled(design.Left), Scaled(design.Top), Scaled(design.Width),
                         Scaled(design.Height), parent);
}

void TNativeControl::CreateStaticText(HWND parent)
{
    // The text is shown as typed: an ampersand is no mnemonic here.
    handle = CreateChild(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, Scaled(design.Left),
                         Scaled(design.Top), Scaled(design.Width), Scaled(design.Height), parent);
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
    return WindowText(groupBox ? groupBox : handle);
}

void TNativeControl::SetText(std::u16string_view text)
{
    pendingLines.clear();
    SetWindowTextW(handle, Wide(text).c_str());
    if (design.Kind == TControlKind::StaticText)
        FitToText();
    ForgetUndo();
}

void TNativeControl::Append(std::u16string_view line)
{
    // The lines a handler appends are written in one piece once it is done, at the
    // next turn of the message loop (a dialog's included): the system's edit lays out,
    // scrolls and redraws at every insertion, so that a hundred lines one by one cost
    // a hundred times one insertion of them all.
    if (pendingLines.empty())
        PostMessageW(handle, WritePendingLinesMessage, 0, 0);
    pendingLines += Wide(line);
    pendingLines += L"\r\n";
}

void TNativeControl::WritePendingLines()
{
    if (pendingLines.empty())
        return;
    // Each line ends in CR LF, so that the next one starts on a line of its own;
    // text the user typed without a line end first gets one.
    const int length = GetWindowTextLengthW(handle);
    const LRESULT lastLine = SendMessageW(handle, EM_GETLINECOUNT, 0, 0) - 1;
    const LRESULT lastLineStart = SendMessageW(handle, EM_LINEINDEX, lastLine, 0);
    std::wstring text;
    if (SendMessageW(handle, EM_LINELENGTH, lastLineStart, 0) > 0)
        text = L"\r\n";
    text += pendingLines;
    pendingLines.clear();
    SendMessageW(handle, EM_SETSEL, length, length);
    SendMessageW(handle, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    ForgetUndo();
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
    SetWindowPos(handle, nullptr, 0, 0, TextWidthOf(WindowText(handle)), Scaled(design.Height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(GetParent(handle), nullptr, TRUE);
}

std::wstring TNativeControl::SpokenName() const
{
    // A radio group is named by its caption, which its group box draws.
    if (!design.SpokenName.empty())
        return Wide(design.SpokenName);
    return design.Kind == TControlKind::RadioGroup ? Wide(Text()) : std::wstring();
}

int TNativeControl::TextWidthOf(std::u16string_view text) const
{
    HDC dc = GetDC(handle);
    HGDIOBJ previous = SelectObject(dc, font);
    const int width = TextWidth(dc, Wide(text));
    SelectObject(dc, previous);
    ReleaseDC(handle, dc);
    return width;
}

void TNativeControl::ForgetUndo()
{
    // What the program wrote is not the user's to undo.
    if (design.Kind == TControlKind::Memo || design.Kind == TControlKind::Edit)
        SendMessageW(handle, EM_EMPTYUNDOBUFFER, 0, 0);
}

TNativeControl *TNativeControl::From(HWND window)
{
    return window ? static_cast<TNativeControl *>(GetPropW(window, ControlProperty)) : nullptr;
}

void TNativeControl::Notified(HWND from, WORD code)
{
    if (code != BN_CLICKED)
        return;
    if (design.Kind == TControlKind::Button && from == handle && OnClick)
        RunHandler(OnClick, ShowErrorBox);
    else if (design.Kind == TControlKind::RadioGroup)
        SelectionChanged();
}

void TNativeControl::SelectionChanged()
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
    if (OnClick)
        RunHandler(OnClick, ShowErrorBox);
}

LRESULT CALLBACK TNativeControl::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR, DWORD_PTR reference)
{
    auto *self = reinterpret_cast<TNativeControl *>(reference);
    switch (message) {
    case WM_SETFOCUS:
        if (self->focusTaken)
            self->focusTaken(window);
        break;
    case WM_GETDLGCODE:
        return self->DialogCode(window, wParam, lParam);
    case WM_KEYDOWN:
        if (self->KeyDown(wParam, lParam))
            return 0;
        break;
    case WM_CHAR:
        if (self->Character(wParam))
            return 0;
        break;
    case WM_UNDO:
    case EM_UNDO:
        return Undo(window, message);
    case WM_GETOBJECT:
        if (window == self->handle && !self->SpokenName().empty())
            if (LRESULT object = NamedAccessibleObject(window, wParam, lParam, self->SpokenName()))
                return object;
        break;
    case WM_PAINT:
        if (window == self->groupBox)
            return self->PaintGroupBox();
        break;
    case WritePendingLinesMessage:
        self->WritePendingLines();
        return 0;
    case WM_NCDESTROY:
        RemovePropW(window, ControlProperty);
        LeaveCommands(window);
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
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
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
    // Where the system's box starts its caption.
    return Scaled(8);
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
    const bool edit = design.Kind == TControlKind::Edit;
    const bool button = design.Kind == TControlKind::Button;
    // Tab leaves the memo, as it leaves every other control; the multi-line edit
    // would take it as text.
    if (design.Kind == TControlKind::Memo && message->wParam == VK_TAB)
        code &= ~LRESULT(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    if ((edit && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        || (button && message->wParam == VK_RETURN))
        code |= DLGC_WANTMESSAGE;
    return code;
}

bool TNativeControl::KeyDown(WPARAM key, LPARAM flags)
{
    if (design.Kind != TControlKind::Button || key != VK_RETURN)
        return false;
    // Plain Enter only, once per stroke: a held key does not press again.
    const bool repeated = (flags & (LPARAM(1) << 30)) != 0;
    if (repeated || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0)
        return false;
    Notified(handle, BN_CLICKED);
    return true;
}

bool TNativeControl::Character(WPARAM &character)
{
    if (design.Kind != TControlKind::Edit || !OnKeyPress)
        return false;
    char16_t key = char16_t(character);
    RunHandler([this, &key] { OnKeyPress(key); }, ShowErrorBox);
    if (key == 0)
        return true;
    character = key;
    return false;
}
