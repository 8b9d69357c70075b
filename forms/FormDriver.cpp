// SPDX-License-Identifier: MIT
// The test driver, written once: each query lets the window handle what is pending
// first, then asks the port (DriverPort.h) what only its toolkit can tell.
#include "FormDriver.h"

#include "DriverPort.h"
#include "Forms.h"
#include "NativeForm.h"

#include <chrono>
#include <cstdio>

void Waited(bool done, const char *what)
{
    if (!done)
        std::fprintf(stderr, "the driver waited in vain for %s\n", what);
}

std::vector<std::u16string> SplitLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::size_t lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == u'\r')
            --lineEnd;
        lines.emplace_back(text.substr(start, lineEnd - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::u16string_view> Characters(std::u16string_view text)
{
    std::vector<std::u16string_view> characters;
    for (std::size_t i = 0; i < text.size();) {
        const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size();
        const std::size_t length = pair ? 2 : 1;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

namespace {

// Whether the control shows texts the driver measures: edits and memos scroll theirs,
// and panels show none.
bool ShowsText(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Label:
    case TControlKind::Button:
    case TControlKind::RadioGroup:
    case TControlKind::StaticText:
        return true;
    case TControlKind::Memo:
    case TControlKind::Panel:
    case TControlKind::Edit:
        return false;
    }
    return false;
}

TStroke StrokeOf(TKey key)
{
    using enum TKeyCap;
    switch (key) {
    case TKey::Enter:
        return {Enter};
    case TKey::KeypadEnter:
        return {.Key = Enter, .Keypad = true};
    case TKey::CtrlEnter:
        return {.Key = Enter, .Ctrl = true};
    case TKey::CtrlKeypadEnter:
        return {.Key = Enter, .Ctrl = true, .Keypad = true};
    case TKey::AltEnter:
        return {.Key = Enter, .Alt = true};
    case TKey::Space:
        return {Space};
    case TKey::Tab:
        return {Tab};
    case TKey::ShiftTab:
        return {.Key = Tab, .Shift = true};
    case TKey::Up:
        return {Up};
    case TKey::Down:
        return {Down};
    case TKey::Left:
        return {Left};
    case TKey::Right:
        return {Right};
    case TKey::Escape:
        return {Escape};
    case TKey::CtrlZ:
        return {.Key = Z, .Ctrl = true};
    }
    return {Escape};
}

} // namespace

TFormDriver::TFormDriver(TForm &form)
    : form(form)
{
    StartDriving(form);
    // The activation handler may run from an event that follows the activation.
    Waited(WaitFor([this] { return Active() && this->form.Native().Activated(); }),
           "the window to become active");
}

TFormDriver::~TFormDriver()
{
    StopDriving();
}

void TFormDriver::Click(const TControl &control)
{
    ClickControl(control.Native(), -1);
}

void TFormDriver::ClickItem(const TControl &radioGroup, int index)
{
    ClickControl(radioGroup.Native(), index);
}

void TFormDriver::Type(const TControl &edit, std::u16string_view text)
{
    Click(edit);
    PressStroke(form.Native(), {TKeyCap::End});
    TypeText(edit.Native(), text);
}

void TFormDriver::Paste(const TControl &edit, std::u16string_view text, TPasteBy by)
{
    PutOnClipboard(form.Native(), text);
    Click(edit);
    PressStroke(form.Native(), {TKeyCap::End});
    switch (by) {
    case TPasteBy::CtrlV:
        return PressStroke(form.Native(), {.Key = TKeyCap::V, .Ctrl = true});
    case TPasteBy::ShiftInsert:
        return PressStroke(form.Native(), {.Key = TKeyCap::Insert, .Shift = true});
    case TPasteBy::ContextMenu:
        return PasteFromMenu(edit.Native());
    }
}

std::string TFormDriver::CannotPasteBy(TPasteBy by)
{
    return CannotPaste(by);
}

void TFormDriver::Press(TKey key)
{
    PressStroke(form.Native(), StrokeOf(key));
}

void TFormDriver::PressHeld(TKey key, int repeats)
{
    HoldStroke(form.Native(), StrokeOf(key), repeats);
}

std::u16string TFormDriver::Text(const TControl &control) const
{
    PumpEvents();
    return ShownText(control.Native());
}

std::vector<std::u16string> TFormDriver::Lines(const TControl &memo) const
{
    return SplitLines(Text(memo));
}

bool TFormDriver::LastLineInView(const TControl &memo) const
{
    PumpEvents();
    return LastLineShown(memo.Native());
}

bool TFormDriver::Visible(const TControl &control) const
{
    PumpEvents();
    return ShownWhole(control.Native());
}

TRect TFormDriver::Geometry(const TControl &control) const
{
    PumpEvents();
    return PlaceInParent(control.Native());
}

std::vector<TTextPlace> TFormDriver::Places(const TControl &control) const
{
    PumpEvents();
    const TNativeControl &native = control.Native();
    std::vector<TTextPlace> places;
    if (!ShowsText(native.Design().Kind))
        return places;
    places.push_back(ShownPlace(native, -1));
    for (int i = 0; i < int(native.Design().Items.size()); ++i)
        places.push_back(ShownPlace(native, i));
    return places;
}

TRect TFormDriver::Frame() const
{
    PumpEvents();
    return FrameOf(form.Native());
}

std::string TFormDriver::Focused() const
{
    PumpEvents();
    const TNativeControl *control = FocusedControl(form.Native());
    return control ? control->Design().Name : "";
}

bool TFormDriver::Active() const
{
    PumpEvents();
    return IsActive(form.Native());
}

std::u16string TFormDriver::LastAnnouncement() const
{
    PumpEvents();
    return AnnouncementOf(form.Native());
}

bool TFormDriver::DialogOpen() const
{
    PumpEvents();
    return OpenDialog() != 0;
}

int TFormDriver::PlacementAllowance() const
{
    return DialogAllowance();
}

std::vector<TDialog> TFormDriver::Dialogs(const std::function<void()> &action,
                                          const std::function<void()> &whileOpen)
{
    std::vector<TDialog> dialogs;
    // A dialog that never becomes ready, or stays open after its Enter, is closed
    // after a while, so that the action returns and the case fails on what it found.
    TDialogId answered = 0, waitedFor = 0;
    auto since = std::chrono::steady_clock::now();
    auto waitedTooLong = [&](TDialogId dialog, const char *what) {
        const auto now = std::chrono::steady_clock::now();
        if (waitedFor != dialog) {
            waitedFor = dialog;
            since = now;
        } else if (now - since > std::chrono::milliseconds(DriverDeadline)) {
            std::fprintf(stderr, "the driver waited in vain for %s; it closed the dialog\n", what);
            CloseDialog(dialog);
            waitedFor = 0;
        }
    };
    // What whileOpen does may run the loop that calls this again.
    bool busy = false;
    const auto actionAndWhatItCaused = [&action] {
        action();
        PumpEvents();
    };
    WatchWhile(actionAndWhatItCaused, [&] {
        const TDialogId dialog = busy ? 0 : OpenDialog();
        if (dialog == 0)
            return;
        if (dialog == answered)
            return waitedTooLong(dialog, "the dialog to close on Enter");
        if (!DialogReady(dialog))
            return waitedTooLong(dialog, "the dialog to become active");
        busy = true;
        dialogs.push_back(ReadDialog(dialog));
        if (whileOpen)
            whileOpen();
        answered = dialog;
        AnswerWithEnter(dialog);
        busy = false;
    });
    return dialogs;
}

void TFormDriver::SwitchAway()
{
    SwitchToAnotherWindow(form.Native());
    Waited(WaitFor([this] { return Active(); }), "the window to become active again");
}

void TFormDriver::MinimizeAndRestore()
{
    MinimizeAndRestoreForm(form.Native());
    Waited(WaitFor([this] { return Active(); }), "the window to come back");
}

int TFormDriver::RunUntilClosed(const std::function<void()> &action)
{
    return RunLoopUntilClosed(form.Native(), action);
}

void TFormDriver::CloseBox()
{
    CloseWithBox(form.Native());
}

bool TFormDriver::WaitFor(const std::function<bool()> &condition)
{
    return WaitUntil(condition);
}
