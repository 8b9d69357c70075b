// SPDX-License-Identifier: MIT
// The test driver's port on the Win32 API: input goes through SendInput, as the
// user's own keys and clicks do, and the messages are delivered as the
// application's event loop delivers them (DeliverMessage).
//
// Implemented (the driver's contract, forms/DriverPort.h):
//  [x] the input, as the user's: a click, characters typed, a key struck or held down,
//      the clipboard's text, a paste from an edit's context menu
//  [x] what the window shows: texts, places, the focus, the activation, the last
//      announcement
//  [x] the dialogs: the one open, read, answered with Enter or closed
//  [x] the window's life: another window's activation, a minimise, the loop run until
//      the form closes, its close box
#include "DriverPort.h"

#include "Accessible.h"

#include "Dpi.h"
#include "EventLoop.h"
#include "NativeDialog.h"
#include "NativeForm.h"
#include "Wide.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr auto Patience = std::chrono::milliseconds(DriverDeadline);

// Handles whatever is pending. A quit request met on the way is put back, for the
// event loop that is waiting for it.
void ProcessEvents()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam));
            return;
        }
        DeliverMessage(message);
    }
}

// Blocks until a message arrives or the time is up, whichever comes first.
void WaitForMessage(std::chrono::milliseconds limit)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(limit.count()), QS_ALLINPUT);
}

INPUT KeyInput(WORD key, bool up, bool extended = false)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void Send(std::vector<INPUT> inputs)
{
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    ProcessEvents();
}

// A key struck with the modifiers held down around it, or held for `repeats` more
// key-downs, which the system marks as repeated, as the keyboard's auto-repeat is.
void Strike(WORD key, const std::vector<WORD> &modifiers = {}, bool extended = false, int repeats = 0)
{
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers)
        inputs.push_back(KeyInput(modifier, false));
    inputs.insert(inputs.end(), std::size_t(repeats) + 1, KeyInput(key, false, extended));
    inputs.push_back(KeyInput(key, true, extended));
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier)
        inputs.push_back(KeyInput(*modifier, true));
    Send(inputs);
}

struct TKeyCode
{
    WORD code;
    bool extended; // a key of the cursor block, or the keypad's Enter
};

TKeyCode KeyOf(TStroke stroke)
{
    switch (stroke.Key) {
    case TKeyCap::Enter:
        return {VK_RETURN, stroke.Keypad};
    case TKeyCap::Space:
        return {VK_SPACE, false};
    case TKeyCap::Tab:
        return {VK_TAB, false};
    case TKeyCap::Up:
        return {VK_UP, true};
    case TKeyCap::Down:
        return {VK_DOWN, true};
    case TKeyCap::Left:
        return {VK_LEFT, true};
    case TKeyCap::Right:
        return {VK_RIGHT, true};
    case TKeyCap::Escape:
        return {VK_ESCAPE, false};
    case TKeyCap::End:
        return {VK_END, true};
    case TKeyCap::Insert:
        return {VK_INSERT, true};
    case TKeyCap::V:
        return {'V', false};
    case TKeyCap::Z:
        return {'Z', false};
    }
    return {VK_ESCAPE, false};
}

std::vector<WORD> ModifiersOf(TStroke stroke)
{
    std::vector<WORD> modifiers;
    if (stroke.Ctrl)
        modifiers.push_back(VK_CONTROL);
    if (stroke.Alt)
        modifiers.push_back(VK_MENU);
    if (stroke.Shift)
        modifiers.push_back(VK_SHIFT);
    return modifiers;
}

void TypeCharacter(char16_t character)
{
    if (character == u'\r' || character == u'\n')
        return Strike(VK_RETURN);
    if (character == u'\t')
        return Strike(VK_TAB);
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = character;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    Send({down, up});
}

// A press and release of a mouse button in the middle of the window.
std::vector<INPUT> ClickInputs(HWND window, DWORD down, DWORD up)
{
    RECT rect;
    GetWindowRect(window, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // Each click is a click of its own: stamped past the double-click time of the one
    // before, so that two clicks on one spot never make a double click.
    static DWORD lastClick = 0;
    const DWORD time = std::max<DWORD>(GetTickCount(), lastClick + GetDoubleClickTime() + 1);
    lastClick = time;
    INPUT press{};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = down;
    press.mi.time = time;
    INPUT release = press;
    release.mi.dwFlags = up;
    return {press, release};
}

void ClickWindow(HWND window)
{
    Send(ClickInputs(window, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP));
}

// A right-click and then the key of one of the context menu's commands, sent in one
// piece: the menu runs a loop of its own, which takes the key from the queue.
void ChooseFromContextMenu(HWND window, WORD key)
{
    std::vector<INPUT> inputs = ClickInputs(window, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    Send(inputs);
}

bool IsDialog(HWND window)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return std::wstring_view(name) == L"#32770" && IsWindowVisible(window);
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM list)
{
    if (IsDialog(window))
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> OpenDialogs()
{
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

HWND DialogWindow(TDialogId dialog)
{
    return reinterpret_cast<HWND>(dialog);
}

std::u16string WithoutMnemonic(std::u16string text)
{
    std::erase(text, u'&');
    return text;
}

TRect RectOf(const RECT &rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

TRect UnscaledRect(const RECT &rect)
{
    return {Unscaled(rect.left), Unscaled(rect.top), Unscaled(rect.right - rect.left),
            Unscaled(rect.bottom - rect.top)};
}

struct TInk
{
    int Right = 0; // one past the rightmost column with ink
    long Pixels = 0; // how many pixels have ink
    long Darkness = 0; // the ink's weight: each pixel's darkness, 0 to 255, summed
};

// The text drawn as the controls draw it, black on white, in a window of its own
// wide enough that nothing is clipped, and read back from the screen: where its
// ink ends and how much of it there is. A bitmap in memory would not do: there
// Wine draws the letters by other rules than on screen.
TInk InkOf(HFONT font, const std::wstring &text, UINT format, const RECT &extent)
{
    const int width = 2 * (extent.right - extent.left) + 64;
    const int height = 2 * (extent.bottom - extent.top) + 16;
    HWND canvas = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, L"STATIC",
                                  L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    TInk ink;
    if (!canvas)
        return ink;
    ShowWindow(canvas, SW_SHOWNOACTIVATE);
    UpdateWindow(canvas);
    HDC dc = GetDC(canvas);
    HGDIOBJ previousFont = SelectObject(dc, font);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), int(text.size()), &all, format | DT_NOCLIP);
    SelectObject(dc, previousFont);
    GdiFlush();

    HDC copy = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previousBitmap = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    SelectObject(copy, previousBitmap);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(std::size_t(width) * height);
    GetDIBits(copy, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(canvas, dc);
    DestroyWindow(canvas);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const DWORD pixel = pixels[std::size_t(y) * width + x] & 0xFFFFFF;
                pixel != 0xFFFFFF) {
                ++ink.Pixels;
                ink.Darkness += 255 - long((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16)) / 3;
                ink.Right = std::max(ink.Right, x + 1);
            }
    return ink;
}

// The text's extent in the font the window draws it with: its width with no line
// wrapped, as far as its ink reaches where that is further; its height as the
// window lays it out in its room, wrapped where the window wraps (`wraps`). The
// room is the client area less `margin` on each side. Bold is what the ink shows:
// a tenth more of its weight than the same face in regular weight leaves.
TTextPlace PlaceOf(HWND window, const std::u16string &text, SIZE margin, bool wraps)
{
    TTextPlace place;
    place.Text = text;
    RECT client;
    GetClientRect(window, &client);
    place.RoomWidth = client.right - client.left - 2 * margin.cx;
    place.RoomHeight = client.bottom - client.top - 2 * margin.cy;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (!font)
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    LOGFONTW regular{};
    GetObjectW(font, sizeof regular, &regular);
    regular.lfWeight = FW_NORMAL;
    HFONT regularFont = CreateFontIndirectW(&regular);
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    const std::wstring wide = Wide(text);
    const UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    RECT extent{};
    DrawTextW(dc, wide.c_str(), int(wide.size()), &extent, format | DT_CALCRECT);
    RECT laidOut{0, 0, std::max(place.RoomWidth, 1), 0};
    DrawTextW(dc, wide.c_str(), int(wide.size()), &laidOut,
              format | DT_CALCRECT | (wraps ? DT_WORDBREAK : 0));
    SelectObject(dc, previous);
    const TInk ink = InkOf(font, wide, format, extent);
    const TInk regularInk = InkOf(regularFont, wide, format, extent);
    ReleaseDC(window, dc);
    DeleteObject(regularFont);
    place.Width = std::max<int>(extent.right - extent.left, ink.Right);
    place.Height = std::max(extent.bottom - extent.top, laidOut.bottom - laidOut.top);
    // Grey edges spread a stroke over more pixels without making it any darker:
    // bold is what the eye sees, more weight of ink, not more pixels touched.
    place.Bold = ink.Darkness > regularInk.Darkness + regularInk.Darkness / 10;
    return place;
}

// Whether a static control wraps its text at its right edge.
bool StaticWraps(HWND window)
{
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
}

// What the system's controls draw around their text: a push button's raised edge,
// a radio button's round box and the gap after it, a group box's caption inset.
TTextPlace PlaceOfControl(HWND window)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const std::u16string text = WithoutMnemonic(WindowText(window));
    if (lstrcmpiW(name, L"Button") != 0)
        return PlaceOf(window, text, {0, 0}, StaticWraps(window));
    const bool wraps = (style & BS_MULTILINE) != 0;
    switch (style & BS_TYPEMASK) {
    case BS_GROUPBOX: {
        // The caption stands on the frame's top line, one line high, in the gap the
        // box leaves in that line: as wide as the program measures the caption's
        // window text, which is the design's caption and nothing more.
        TTextPlace place = PlaceOf(window, text, {TNativeControl::CaptionInset(), 0}, false);
        place.RoomHeight = place.Height;
        const std::wstring caption = Wide(WindowText(window));
        HDC dc = GetDC(window);
        HGDIOBJ previous
            = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
        const int gap = TextWidth(dc, caption);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
        place.RoomWidth = std::min<int>(place.RoomWidth, gap);
        return place;
    }
    case BS_AUTORADIOBUTTON:
    case BS_RADIOBUTTON: {
        TTextPlace place = PlaceOf(window, text, {0, 0}, wraps);
        place.RoomWidth -= Scaled(13) + Scaled(4);
        return place;
    }
    default:
        return PlaceOf(window, text,
                       {GetSystemMetrics(SM_CXEDGE) + 1, GetSystemMetrics(SM_CYEDGE) + 1}, wraps);
    }
}

// An icon's picture, its colour and its mask, and its size in pixels.
std::vector<DWORD> IconBits(HICON icon, SIZE &size)
{
    std::vector<DWORD> bits;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return bits;
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    size = {mask.bmWidth, info.hbmColor ? mask.bmHeight : mask.bmHeight / 2};
    HDC dc = GetDC(nullptr);
    for (HBITMAP bitmap : {info.hbmColor, info.hbmMask}) {
        if (!bitmap)
            continue;
        BITMAP shape{};
        GetObjectW(bitmap, sizeof shape, &shape);
        BITMAPINFO header{};
        header.bmiHeader.biSize = sizeof header.bmiHeader;
        header.bmiHeader.biWidth = shape.bmWidth;
        header.bmiHeader.biHeight = -shape.bmHeight;
        header.bmiHeader.biPlanes = 1;
        header.bmiHeader.biBitCount = 32;
        std::vector<DWORD> part(std::size_t(shape.bmWidth) * shape.bmHeight);
        GetDIBits(dc, bitmap, 0, shape.bmHeight, part.data(), &header, DIB_RGB_COLORS);
        bits.insert(bits.end(), part.begin(), part.end());
        DeleteObject(bitmap);
    }
    ReleaseDC(nullptr, dc);
    return bits;
}

// Whether an icon shows the system's stop icon, at whatever size it is shown.
bool IsStopIcon(HICON icon)
{
    SIZE size{};
    const std::vector<DWORD> shown = IconBits(icon, size);
    if (shown.empty())
        return false;
    HICON stop = StopIcon(size.cx);
    SIZE stopSize{};
    const std::vector<DWORD> wanted = IconBits(stop, stopSize);
    DestroyIcon(stop);
    return shown == wanted;
}

TDialog Record(HWND dialog)
{
    TDialog seen;
    seen.Caption = WindowText(dialog);
    std::ptrdiff_t buttons = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        if (lstrcmpiW(name, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
            HICON icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            seen.StopIcon = seen.StopIcon || IsStopIcon(icon);
        } else if (lstrcmpiW(name, L"Static") == 0) {
            const std::u16string text = WindowText(child);
            if (!text.empty()) {
                seen.Text += seen.Text.empty() ? text : u"\n" + text;
                seen.Places.insert(seen.Places.end() - buttons, PlaceOf(child, text, {0, 0}, StaticWraps(child)));
            }
        } else if (lstrcmpiW(name, L"Button") == 0) {
            seen.Buttons.push_back(WithoutMnemonic(WindowText(child)));
            seen.Places.push_back(PlaceOfControl(child));
            ++buttons;
        }
    }
    HWND owner = GetWindow(dialog, GW_OWNER);
    seen.Modal = owner && !IsWindowEnabled(owner);
    RECT frame;
    GetWindowRect(dialog, &frame);
    seen.Frame = RectOf(frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    seen.Screen = RectOf(monitor.rcWork);
    return seen;
}

void CloseWithEnter(HWND dialog)
{
    SetForegroundWindow(dialog);
    HWND button = GetDlgItem(dialog, IDOK);
    if (!button)
        button = GetDlgItem(dialog, IDCANCEL);
    if (button)
        SetFocus(button);
    INPUT down = KeyInput(VK_RETURN, false);
    INPUT up = KeyInput(VK_RETURN, true);
    INPUT inputs[]{down, up};
    SendInput(2, inputs, sizeof(INPUT));
}

// What WatchWhile() calls, while its action runs. A modal dialog runs its own event
// loop, which still calls the thread's timers.
const std::function<void()> *watching = nullptr;

void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD)
{
    if (watching)
        (*watching)();
}

} // namespace

namespace {

// What a screen reader hears of the live regions, as it hears it: the event, then
// the text of the window it names.
std::wstring lastAnnouncement;

void CALLBACK LiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object != OBJID_CLIENT || child != CHILDID_SELF || !window)
        return;
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    lastAnnouncement = text;
}

void ListenToLiveRegions()
{
    static const HWINEVENTHOOK hook
        = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                          LiveRegionChanged, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        std::printf("the driver cannot listen to live regions here\n");
    lastAnnouncement.clear();
}

} // namespace

void PumpEvents()
{
    ProcessEvents();
}

bool WaitUntil(const std::function<bool()> &condition)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    for (;;) {
        ProcessEvents();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        WaitForMessage(std::chrono::milliseconds(10));
    }
}

void StartDriving(TNativeForm &form)
{
    ListenToLiveRegions();
    form.Show();
    SetForegroundWindow(form.Window());
}

void StopDriving()
{
    ProcessEvents();
    for (HWND dialog : OpenDialogs())
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ProcessEvents();
}

void ClickControl(const TNativeControl &control, int item)
{
    ClickWindow(item < 0 ? control.Window() : control.Item(item));
}

void TypeText(const TNativeControl &, std::u16string_view text)
{
    for (char16_t character : text)
        TypeCharacter(character);
}

void PutOnClipboard(const TNativeForm &form, std::u16string_view text)
{
    const std::wstring wide = Wide(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    auto *target = static_cast<wchar_t *>(GlobalLock(memory));
    std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, target);
    GlobalUnlock(memory);
    if (OpenClipboard(form.Window())) {
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
    } else {
        GlobalFree(memory);
    }
}

void PasteFromMenu(const TNativeControl &edit)
{
    // The edit's menu underlines P in its paste command.
    ChooseFromContextMenu(edit.Window(), 'P');
}

std::string CannotPasteBy(TPasteBy)
{
    return {};
}

void Press(const TNativeForm &, TStroke stroke)
{
    const TKeyCode key = KeyOf(stroke);
    Strike(key.code, ModifiersOf(stroke), key.extended);
}

void PressHeld(const TNativeForm &, TStroke stroke, int repeats)
{
    const TKeyCode key = KeyOf(stroke);
    Strike(key.code, ModifiersOf(stroke), key.extended, repeats);
}

std::u16string Text(const TNativeControl &control)
{
    return WindowText(control.Caption());
}

TTextPlace ShownPlace(const TNativeControl &control, int item)
{
    return PlaceOfControl(item < 0 ? control.Caption() : control.Item(item));
}

bool Visible(const TNativeControl &control)
{
    return IsWindowVisible(control.Window());
}

bool LastLineInView(const TNativeControl &memo)
{
    HWND edit = memo.Window();
    // Each line the program writes ends in a line end, after which the caret stands
    // on an empty line: the last line is the one before it.
    LRESULT line = SendMessageW(edit, EM_GETLINECOUNT, 0, 0) - 1;
    LRESULT start = SendMessageW(edit, EM_LINEINDEX, line, 0);
    if (line > 0 && SendMessageW(edit, EM_LINELENGTH, start, 0) == 0)
        start = SendMessageW(edit, EM_LINEINDEX, --line, 0);
    const LRESULT place = SendMessageW(edit, EM_POSFROMCHAR, start, 0);
    if (place == -1)
        return true; // an empty memo has no line to show
    // The edit's lines are as high as its font's characters.
    HDC dc = GetDC(edit);
    HGDIOBJ previous
        = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(edit, dc);
    RECT view;
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&view));
    const int top = short(HIWORD(place));
    return top >= view.top && top + metrics.tmHeight <= view.bottom;
}

TRect PlaceInParent(const TNativeControl &control)
{
    HWND window = control.Window();
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT *>(&rect), 2);
    return UnscaledRect(rect);
}

TRect Frame(const TNativeForm &form)
{
    RECT rect;
    GetWindowRect(form.Window(), &rect);
    return UnscaledRect(rect);
}

const TNativeControl *FocusedControl(const TNativeForm &form)
{
    return form.ControlOf(GetFocus());
}

bool Active(const TNativeForm &form)
{
    HWND window = form.Window();
    return window && GetActiveWindow() == window;
}

TDialogId OpenDialog()
{
    // The active one first: one the driver has answered may still be on its way out.
    const std::vector<HWND> dialogs = OpenDialogs();
    HWND active = GetActiveWindow();
    if (std::find(dialogs.begin(), dialogs.end(), active) != dialogs.end())
        return reinterpret_cast<TDialogId>(active);
    return dialogs.empty() ? 0 : reinterpret_cast<TDialogId>(dialogs.front());
}

bool DialogReady(TDialogId dialog)
{
    return GetActiveWindow() == DialogWindow(dialog);
}

TDialog ReadDialog(TDialogId dialog)
{
    return Record(DialogWindow(dialog));
}

void AnswerWithEnter(TDialogId dialog)
{
    CloseWithEnter(DialogWindow(dialog));
}

void CloseDialog(TDialogId dialog)
{
    PostMessageW(DialogWindow(dialog), WM_COMMAND, IDOK, 0);
}

int PlacementAllowance()
{
    // The dialog is placed by the program itself, to the pixel, and read back the same way.
    return 0;
}

std::u16string LastAnnouncement(const TNativeForm &)
{
    return std::u16string(lastAnnouncement.begin(), lastAnnouncement.end());
}

void WatchWhile(const std::function<void()> &action, const std::function<void()> &look)
{
    const std::function<void()> *outer = watching;
    watching = &look;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, Look);
    action();
    KillTimer(nullptr, timer);
    watching = outer;
}

void SwitchToAnotherWindow(TNativeForm &form)
{
    HWND other
        = CreateWindowExW(0, L"STATIC", L"Другая программа", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                          200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    Waited(WaitUntil([other] { return GetActiveWindow() == other; }),
           "the other window to become active");
    SetForegroundWindow(form.Window());
    DestroyWindow(other);
}

void MinimizeAndRestoreForm(TNativeForm &form)
{
    HWND window = form.Window();
    SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Waited(WaitUntil([window] { return IsIconic(window) != FALSE; }), "the window to minimise");
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    Waited(WaitUntil([window] { return !IsIconic(window); }), "the window to be restored");
}

int RunLoopUntilClosed(TNativeForm &, const std::function<void()> &action)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    if (action)
        action();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return int(message.wParam);
            DeliverMessage(message);
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return -1;
        WaitForMessage(std::chrono::duration_cast<std::chrono::milliseconds>(left)
                       + std::chrono::milliseconds(1));
    }
}

void CloseWithBox(TNativeForm &form)
{
    PostMessageW(form.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ProcessEvents();
}
