// SPDX-License-Identifier: MIT
// The form's top-level window built from its stored design, and what it tells a
// screen reader of its own accord (Announce).
#include "NativeForm.h"

#include "Accessible.h"
#include "Dpi.h"
#include "SystemError.h"
#include "Wide.h"

#include <string>
#include <string_view>

namespace {

constexpr wchar_t ClassName[] = L"SetclassForm";

// On Windows "MS Sans Serif" is a bitmap face, one file per code page: it does not
// scale with the DPI, and where the code page is not Cyrillic it holds no Cyrillic
// letter. "Microsoft Sans Serif" is its outline twin, of the same metrics and with
// Cyrillic, on every Windows since 2000; Windows maps its own dialog face to it the
// same way. Any other face is asked for by its own name.
std::wstring OutlineFace(std::u16string_view face)
{
    if (face == u"MS Sans Serif")
        return L"Microsoft Sans Serif";
    return Wide(face);
}

// In the standard font smoothing, grey edges spread a small bold face's strokes
// over two pixels at half their darkness, so that it reads as regular: bold text
// is drawn unsmoothed there, as Windows draws small dialog text. ClearType keeps
// its own smoothing; a Windows that cannot say (2000) has none.
BYTE BoldQuality()
{
    UINT type = 0;
    if (SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0)
        && type == FE_FONTSMOOTHINGCLEARTYPE)
        return DEFAULT_QUALITY;
    return NONANTIALIASED_QUALITY;
}

} // namespace

TNativeForm::TNativeForm(const TFormDesign &design)
    : TNativeFormBase(design)
{
    Register(ClassName, GetSysColorBrush(COLOR_BTNFACE));
    // From Windows 8.1 each monitor has a DPI of its own, and the window opens on the
    // one at the design's place at the system's scale: it takes that monitor's DPI
    // from the start, as WM_DPICHANGED would give it once moved there.
    UseDpi(SystemDpi());
    UseDpi(MonitorDpi(POINT{Scaled(design.Left), Scaled(design.Top)}));
    // The design's place and size are the outer frame's, which is what
    // CreateWindowEx takes.
    Create(ClassName, Wide(design.Caption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
           WS_EX_CONTROLPARENT, Scaled(design.Left), Scaled(design.Top), Scaled(design.Width),
           Scaled(design.Height), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font(design.Font)), FALSE);
    CreateControls(design.Name, window);
    notice = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, window,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!notice)
        StopOnSystemError(L"its announcements");
}

void TNativeForm::Announce(std::u16string_view text)
{
    const std::wstring said = Wide(text);
    // Marked when first needed, so that a run that announces nothing loads no COM.
    if (!liveRegionAsked) {
        liveRegionAsked = true;
        liveRegionMarked = MarkLiveRegion(notice);
    }
    SetWindowTextW(notice, said.c_str());
    AnnounceToReaders(window, notice, said);
}

void Announce(std::u16string_view text)
{
    if (TNativeForm *main = TNativeForm::Main())
        main->Announce(text);
}

TNativeForm::~TNativeForm()
{
    // The windows go first, then the fonts they were drawn in; the controls go with
    // the base, after the windows they subclassed.
    destroying = true;
    if (liveRegionMarked && IsWindow(notice))
        UnmarkLiveRegion(notice);
    if (window)
        DestroyWindow(window);
    for (const TFont &font : fonts)
        DeleteObject(font.Handle);
}

HFONT TNativeForm::Font(const TDesignFont &font)
{
    for (const TFont &made : fonts)
        if (made.Design.Height == font.Height && made.Design.Bold == font.Bold)
            return made.Handle;
    // An outline face is asked for, and where no face of the name is installed the
    // system's font substitutes stand in.
    HFONT handle
        = CreateFontW(Scaled(font.Height), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                      FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                      font.Bold ? BoldQuality() : DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      OutlineFace(Design().FontName).c_str());
    if (!handle)
        StopOnSystemError(L"the font of its window");
    fonts.push_back({font, handle});
    return handle;
}

void TNativeForm::CreateControls(const char *parentName, HWND parent)
{
    // Made in tab order within each parent: the dialog keys follow the Z order,
    // which is the order of making.
    for (const TControlDesign *row : ChildrenInTabOrder(Design(), parentName)) {
        TNativeControl &control
            = Adopt(std::make_unique<TNativeControl>(*this, *row, parent, Font(row->Font)));
        if (row->Kind == TControlKind::Panel)
            CreateControls(row->Name, control.Window());
    }
}

void TNativeForm::Show()
{
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
}

void TNativeForm::Close()
{
    // Posted, so that the handler that asks for it finishes on a live window.
    PostMessageW(window, WM_CLOSE, 0, 0);
}

TNativeControl *TNativeForm::ControlOf(HWND part) const
{
    for (; part && part != window; part = GetParent(part)) {
        for (const auto &control : Controls()) {
            if (control->Window() == part)
                return control.get();
        }
    }
    return nullptr;
}

LRESULT TNativeForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        return OnActivated(wParam);
    case WM_SETFOCUS:
        return FocusTaken();
    case WM_COMMAND:
        return TNativeControl::Command(wParam, lParam);
    case WM_DPICHANGED:
        return DpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
    case WM_DESTROY:
        return Destroyed();
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TNativeForm::OnActivated(WPARAM state)
{
    // Not the default handling, which would give the focus to the frame itself.
    if (LOWORD(state) == WA_INACTIVE || HIWORD(state))
        return 0;
    // The focus goes back where it was, the first time to the first stop; the
    // handler runs on the first activation alone.
    if (Activated())
        RestoreFocus();
    else
        ::SetFocus(GetNextDlgTabItem(window, nullptr, FALSE));
    RaiseActivate();
    return 0;
}

LRESULT TNativeForm::FocusTaken()
{
    if (Activated())
        RestoreFocus();
    return 0;
}

void TNativeForm::RestoreFocus()
{
    HWND focus = lastFocus;
    if (!focus || !IsWindow(focus) || !IsWindowVisible(focus) || !IsWindowEnabled(focus))
        focus = GetNextDlgTabItem(window, nullptr, FALSE);
    ::SetFocus(focus);
}

LRESULT TNativeForm::DpiChanged(int dpi, const RECT &suggested)
{
    // The window takes the place the system suggests on the new screen; the fonts
    // and every control are made again at the new DPI.
    UseDpi(dpi);
    std::vector<TFont> old = std::move(fonts);
    fonts.clear();
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font(Design().Font)), FALSE);
    for (const auto &control : Controls())
        control->Rescale(Font(control->Design().Font));
    for (const TFont &font : old)
        DeleteObject(font.Handle);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT TNativeForm::Destroyed()
{
    // Closing the main window ends the program; a form that its owner deletes
    // only goes away.
    if (!destroying && Main() == this)
        PostQuitMessage(0);
    return 0;
}
