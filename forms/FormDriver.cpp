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

// How long a dialog has stood as it is: one that never becomes ready, or stays open
// after it was answered, is closed once the deadline has passed, so that the action
// returns and the case fails on what it found.
class TPatience
{
public:
    // Whether the dialog has stood so for longer than the deadline.
    bool RanOut(TDialogId dialog)
    {
        const auto now = std::chrono::steady_clock::now();
        if (waitedFor != dialog) {
            waitedFor = dialog;
            since = now;
            return false;
        }
        if (now - since <= std::chrono::milliseconds(DriverDeadline))
            return false;
        waitedFor = 0;
        return true;
    }

    void CloseIfRanOut(TDialogId dialog, const char *what)
    {
        if (!RanOut(dialog))
            return;
        std::fprintf(stderr, "the driver waited in vain for %s; it closed the dialog\n", what);
        CloseDialog(dialog);
    }

private:
    TDialogId waitedFor = 0;
    std::chrono::steady_clock::time_point since;
};

TFormDriver::TUnexpectedDialog tellUnexpected;

// How many watches run, one inside the other: only the outermost looks.
int watches = 0;
// Whether another process reads and closes the dialogs, so that no watch looks.
bool dialogsLeftOpen = false;

void Watch(const std::function<void()> &action, const std::function<void()> &look)
{
    ++watches;
    struct TEnd
    {
        ~TEnd() { --watches; }
    } end;
    WatchWhile(action, look);
}

} // namespace

void TFormDriver::TellUnexpectedDialogs(TUnexpectedDialog tell)
{
    tellUnexpected = std::move(tell);
}

void TFormDriver::LeaveDialogsOpen()
{
    dialogsLeftOpen = true;
}

void TFormDriver::Watched(const std::function<void()> &action)
{
    if (watches > 0 || dialogsLeftOpen)
        return action();
    // A dialog no case waits for blocks the handler that opened it, and with it the
    // driver's call, until someone closes it: it is closed as soon as it is ready
    // (or has failed to become so within the deadline), and told.
    TDialogId closed = 0;
    TPatience patience;
    Watch(action, [&] {
        const TDialogId dialog = OpenDialog();
        if (dialog == 0)
            return;
        if (dialog == closed)
            return patience.CloseIfRanOut(dialog, "the dialog to close");
        if (!DialogReady(dialog) && !patience.RanOut(dialog))
            return;
        const TDialog seen = ReadDialog(dialog);
        closed = dialog;
        CloseDialog(dialog);
        std::fprintf(stderr, "a dialog opened that no case waited for; the driver closed it\n");
        if (tellUnexpected)
            tellUnexpected(seen);
    });
}

void TFormDriver::Pump()
{
    Watched(PumpEvents);
}

TFormDriver::TFormDriver(TForm &form)
    : form(form)
{
    Watched([this] {
        StartDriving(this->form.Native());
        // The activation handler may run from an event that follows the activation.
        Waited(WaitFor([this] { return Active() && this->form.Native().Activated(); }),
               "the window to become active");
    });
}

TFormDriver::~TFormDriver()
{
    StopDriving();
}

void TFormDriver::Click(const TControl &control)
{
    Watched([&control] { ClickControl(control.Native(), -1); });
}

void TFormDriver::ClickItem(const TControl &radioGroup, int index)
{
    Watched([&radioGroup, index] { ClickControl(radioGroup.Native(), index); });
}

void TFormDriver::Type(const TControl &edit, std::u16string_view text)
{
    Watched([&] {
        Click(edit);
        ::Press(form.Native(), {TKeyCap::End});
        TypeText(edit.Native(), text);
    });
}

void TFormDriver::Paste(const TControl &edit, std::u16string_view text, TPasteBy by)
{
    Watched([&] {
        PutOnClipboard(form.Native(), text);
        Click(edit);
        ::Press(form.Native(), {TKeyCap::End});
        switch (by) {
        case TPasteBy::CtrlV:
            return ::Press(form.Native(), {.Key = TKeyCap::V, .Ctrl = true});
        case TPasteBy::ShiftInsert:
            return ::Press(form.Native(), {.Key = TKeyCap::Insert, .Shift = true});
        case TPasteBy::ContextMenu:
            return PasteFromMenu(edit.Native());
        }
    });
}

std::string TFormDriver::CannotPasteBy(TPasteBy by)
{
    return ::CannotPasteBy(by);
}

void TFormDriver::Press(TKey key)
{
    Watched([this, key] { ::Press(form.Native(), StrokeOf(key)); });
}

void TFormDriver::PressHeld(TKey key, int repeats)
{
    Watched([this, key, repeats] { ::PressHeld(form.Native(), StrokeOf(key), repeats); });
}

std::u16string TFormDriver::Text(const TControl &control) const
{
    Pump();
    return ::Text(control.Native());
}

std::vector<std::u16string> TFormDriver::Lines(const TControl &memo) const
{
    return SplitLines(Text(memo));
}

bool TFormDriver::LastLineInView(const TControl &memo) const
{
    Pump();
    return ::LastLineInView(memo.Native());
}

bool TFormDriver::Visible(const TControl &control) const
{
    Pump();
    return ::Visible(control.Native());
}

TRect TFormDriver::PlaceInParent(const TControl &control) const
{
    Pump();
    return ::PlaceInParent(control.Native());
}

std::vector<TTextPlace> TFormDriver::Places(const TControl &control) const
{
    Pump();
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
    Pump();
    return ::Frame(form.Native());
}

std::string TFormDriver::Focused() const
{
    Pump();
    const TNativeControl *control = FocusedControl(form.Native());
    return control ? control->Design().Name : "";
}

bool TFormDriver::Active() const
{
    Pump();
    return ::Active(form.Native());
}

std::u16string TFormDriver::LastAnnouncement() const
{
    Pump();
    return ::LastAnnouncement(form.Native());
}

bool TFormDriver::DialogOpen() const
{
    Pump();
    return OpenDialog() != 0;
}

int TFormDriver::PlacementAllowance() const
{
    return ::PlacementAllowance();
}

std::vector<TDialog> TFormDriver::Dialogs(const std::function<void()> &action,
                                          const std::function<void()> &whileOpen)
{
    std::vector<TDialog> dialogs;
    TDialogId answered = 0;
    TPatience patience;
    // What whileOpen does may run the loop that calls this again.
    bool busy = false;
    const auto actionAndWhatItCaused = [&action] {
        action();
        PumpEvents();
    };
    Watch(actionAndWhatItCaused, [&] {
        const TDialogId dialog = busy ? 0 : OpenDialog();
        if (dialog == 0)
            return;
        if (dialog == answered)
            return patience.CloseIfRanOut(dialog, "the dialog to close on Enter");
        if (!DialogReady(dialog))
            return patience.CloseIfRanOut(dialog, "the dialog to become active");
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
    Watched([this] {
        SwitchToAnotherWindow(form.Native());
        Waited(WaitFor([this] { return Active(); }), "the window to become active again");
    });
}

void TFormDriver::MinimizeAndRestore()
{
    Watched([this] {
        MinimizeAndRestoreForm(form.Native());
        Waited(WaitFor([this] { return Active(); }), "the window to come back");
    });
}

int TFormDriver::RunUntilClosed(const std::function<void()> &action)
{
    int status = -1;
    Watched([&] { status = RunLoopUntilClosed(form.Native(), action); });
    return status;
}

void TFormDriver::CloseBox()
{
    Watched([this] { CloseWithBox(form.Native()); });
}

bool TFormDriver::WaitFor(const std::function<bool()> &condition)
{
    bool held = false;
    Watched([&] { held = WaitUntil(condition); });
    return held;
}
