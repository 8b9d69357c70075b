// SPDX-License-Identifier: MIT
// The test driver on the page. Input is real: the driver asks the host that runs
// the browser (the test runner, through the DevTools protocol) for trusted mouse
// clicks and key presses, waits until the page has taken them, then lets the
// window handle what they caused, as its event loop does.
#include "FormDriver.h"

#include "DriverSupport.h"
#include "EventLoop.h"
#include "Forms.h"
#include "NativeForm.h"
#include "Page.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

// clang-format off
EM_ASYNC_JS(int, setclass_host, (const char *request), {
    if (typeof setclassHost !== "function")
        return 0;
    try {
        return await setclassHost(UTF8ToString(request));
    } catch (error) {
        console.error("the host did not give the input: " + error);
        return 0;
    }
});
EM_JS(void, setclass_catch_dialogs, (int button), { SetclassDriver.catchDialogs(button); });
EM_JS(int, setclass_dialog_view, (int *numbers), {
    const dialog = SetclassDriver.dialog();
    if (!dialog)
        return 0;
    HEAP32.set(dialog.frame.concat(dialog.screen, [dialog.stop ? 1 : 0]), numbers >> 2);
    return 1;
});
EM_JS(int, setclass_dialog_text, (int part), {
    const dialog = SetclassDriver.dialog();
    return SetclassPage.give(!dialog ? "" : part === 0 ? dialog.caption : part === 1 ? dialog.text
                                                                                     : dialog.buttons.join("\n"));
});
EM_JS(void, setclass_close_box, (int window, int *to), {
    HEAP32.set(SetclassDriver.closeBoxCentre(window), to >> 2);
});
EM_JS(void, setclass_copy_text, (char16_t *to), { SetclassPage.copyOut(to); });
EM_JS(int, setclass_places_of, (int element), { return SetclassDriver.placesOf(element); });
EM_JS(int, setclass_dialog_places, (), { return SetclassDriver.dialogPlaces(); });
EM_JS(int, setclass_place, (int index, int *numbers), { return SetclassDriver.place(index, numbers); });
EM_JS(int, setclass_shown_text, (int element), { return SetclassPage.give(SetclassDriver.text(element)); });
EM_JS(int, setclass_focused, (), { return SetclassDriver.focused(); });
EM_JS(int, setclass_visible, (int element), { return SetclassDriver.visible(element) ? 1 : 0; });
EM_JS(int, setclass_last_line_in_view, (int element), {
    return SetclassDriver.lastLineInView(element) ? 1 : 0;
});
EM_JS(int, setclass_active, (int window), { return SetclassDriver.active(window) ? 1 : 0; });
EM_JS(void, setclass_rect, (int element, int onPage, int *to), {
    HEAP32.set(SetclassDriver.rect(element, onPage !== 0), to >> 2);
});
EM_JS(void, setclass_item_centre, (int element, int index, int *to), {
    HEAP32.set(SetclassDriver.itemCentre(element, index), to >> 2);
});
// clang-format on

namespace {

void Host(const std::string &request)
{
    if (!setclass_host(request.c_str()))
        std::printf("the host gave no input for %s\n", request.c_str());
    HandlePendingEvents();
}

void ClickAt(int x, int y, const char *button = "left")
{
    Host("{\"do\":\"click\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y)
         + ",\"button\":\"" + button + "\"}");
}

TRect Rect(int element, bool onPage)
{
    std::array<int, 4> rect{};
    setclass_rect(element, onPage, rect.data());
    return {rect[0], rect[1], rect[2], rect[3]};
}

void ClickElement(int element, const char *button = "left")
{
    const auto [left, top, width, height] = Rect(element, true);
    ClickAt(left + width / 2, top + height / 2, button);
}

void Key(const char *name)
{
    Host(std::string("{\"do\":\"key\",\"key\":\"") + name + "\"}");
}

// A JSON string of UTF-16 text.
std::string Quoted(std::u16string_view text)
{
    std::string quoted = "\"";
    char escape[8];
    for (char16_t c : text) {
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
        quoted += escape;
    }
    return quoted + "\"";
}

std::u16string DialogText(int part)
{
    std::u16string text(static_cast<std::size_t>(setclass_dialog_text(part)), u'\0');
    if (!text.empty())
        setclass_copy_text(text.data());
    return text;
}

// The places the page has just measured.
std::vector<TTextPlace> MeasuredPlaces(int count)
{
    std::vector<TTextPlace> places;
    for (int i = 0; i < count; ++i) {
        int numbers[5];
        TTextPlace place;
        place.Text.resize(static_cast<std::size_t>(setclass_place(i, numbers)));
        if (!place.Text.empty())
            setclass_copy_text(place.Text.data());
        place.Width = numbers[0];
        place.Height = numbers[1];
        place.RoomWidth = numbers[2];
        place.RoomHeight = numbers[3];
        place.Bold = numbers[4] != 0;
        places.push_back(place);
    }
    return places;
}

int Element(const TControl &control)
{
    return control.Native().Element();
}

// What the open dialog shows, as it stands on the page.
TDialog SeenDialog()
{
    TDialog seen;
    int numbers[9];
    if (!setclass_dialog_view(numbers))
        return seen;
    seen.Caption = DialogText(0);
    seen.Text = DialogText(1);
    seen.Buttons = SplitLines(DialogText(2));
    seen.StopIcon = numbers[8] != 0;
    // The page takes no other input while it is open: it stands over the whole page.
    seen.Modal = true;
    seen.Frame = {numbers[0], numbers[1], numbers[2], numbers[3]};
    seen.Screen = {numbers[4], numbers[5], numbers[6], numbers[7]};
    seen.Places = MeasuredPlaces(setclass_dialog_places());
    return seen;
}

// Where Dialogs() keeps what it records, while it runs.
struct TRecording
{
    std::vector<TDialog> &dialogs;
    const std::function<void()> &whileOpen;
};
TRecording *recording = nullptr;

// A dialog that stands open: recorded, if a test waits for it, and closed. One no
// test asked for is told, so that the suite goes on.
void DialogOpened()
{
    if (!recording) {
        std::printf("a dialog opened that no test waited for\n");
        Key("Enter");
        return;
    }
    recording->dialogs.push_back(SeenDialog());
    if (recording->whileOpen)
        recording->whileOpen();
    Key("Enter");
}

// A window of the driver's own, never shown. The page's test script clicks its one
// button once a dialog stands open; the click reaches it through the program's loop
// that waits in the dialog, as on the desktop a timer of the test fires inside the
// dialog's loop, so that the program itself calls nothing of the driver.
constexpr TControlDesign CatcherControls[]{
    {TControlKind::Button, "DialogOpened", "DialogCatcher", 0, 0, 1, 1, u"", {}, -1},
};
const TFormDesign CatcherDesign{"DialogCatcher", u"", 0, 0, 1, 1, u"MS Sans Serif", {}, CatcherControls};

class TDialogCatcher : public TForm
{
public:
    TDialogCatcher()
        : TForm(CatcherDesign)
    {
        OnClick(Opened, DialogOpened);
        setclass_catch_dialogs(Element(Opened));
    }

private:
    TButton Opened{*this, "DialogOpened"};
};

// Made after the first driver's form, so that the form stays the main one; gone
// with the last driver.
std::unique_ptr<TDialogCatcher> catcher;
int drivers = 0;

} // namespace

TFormDriver::TFormDriver(TForm &form)
    : form(form)
{
    if (drivers++ == 0)
        catcher = std::make_unique<TDialogCatcher>();
    form.Show();
    Waited(WaitFor([this] { return Active(); }), "the window to become active");
    // The activation handler runs from the event the first show records.
    HandlePendingEvents();
}

TFormDriver::~TFormDriver()
{
    if (Page::DialogOpen())
        Key("Escape");
    if (--drivers == 0)
        catcher.reset();
}

void TFormDriver::Click(const TControl &control)
{
    ClickElement(Element(control));
}

void TFormDriver::ClickItem(const TControl &radioGroup, int index)
{
    std::array<int, 2> centre{};
    setclass_item_centre(Element(radioGroup), index, centre.data());
    ClickAt(centre[0], centre[1]);
}

void TFormDriver::Type(const TControl &edit, std::u16string_view text)
{
    ClickElement(Element(edit));
    Key("End");
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t length = 1;
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size())
            length = 2;
        Host("{\"do\":\"type\",\"text\":" + Quoted(text.substr(i, length)) + "}");
        i += length - 1;
    }
}

void TFormDriver::Paste(const TControl &edit, std::u16string_view text, TPasteBy by)
{
    Host("{\"do\":\"clipboard\",\"text\":" + Quoted(text) + "}");
    ClickElement(Element(edit));
    Key("End");
    switch (by) {
    case TPasteBy::CtrlV:
        Key("CtrlV");
        break;
    case TPasteBy::ShiftInsert:
        Key("ShiftInsert");
        break;
    case TPasteBy::ContextMenu:
        std::printf("the driver cannot paste by the context menu here\n");
        break;
    }
}

std::string TFormDriver::CannotPasteBy(TPasteBy by)
{
    if (by == TPasteBy::ContextMenu)
        return "headless Chromium draws the browser's own context menu nowhere, so there is no paste "
               "command to click";
    return {};
}

void TFormDriver::Press(TKey key)
{
    static const struct
    {
        TKey key;
        const char *name;
    } keys[]{
        {TKey::Enter, "Enter"}, {TKey::KeypadEnter, "KeypadEnter"}, {TKey::CtrlEnter, "CtrlEnter"},
        {TKey::CtrlKeypadEnter, "CtrlKeypadEnter"},
        {TKey::AltEnter, "AltEnter"}, {TKey::Space, "Space"}, {TKey::Tab, "Tab"},
        {TKey::ShiftTab, "ShiftTab"}, {TKey::Up, "Up"}, {TKey::Down, "Down"}, {TKey::Left, "Left"},
        {TKey::Right, "Right"}, {TKey::Escape, "Escape"}, {TKey::CtrlZ, "CtrlZ"},
    };
    for (const auto &row : keys) {
        if (row.key == key)
            Key(row.name);
    }
}

void TFormDriver::PressHeld(TKey key, int repeats)
{
    // Only the keys a test holds down on a button.
    const char *name = key == TKey::Space ? "Space" : key == TKey::KeypadEnter ? "KeypadEnter" : "Enter";
    Host(std::string("{\"do\":\"held\",\"key\":\"") + name + "\",\"repeats\":" + std::to_string(repeats)
         + "}");
}

std::u16string TFormDriver::Text(const TControl &control) const
{
    HandlePendingEvents();
    std::u16string text(static_cast<std::size_t>(setclass_shown_text(Element(control))), u'\0');
    if (!text.empty())
        setclass_copy_text(text.data());
    return text;
}

std::vector<std::u16string> TFormDriver::Lines(const TControl &memo) const
{
    return SplitLines(Text(memo));
}

bool TFormDriver::LastLineInView(const TControl &memo) const
{
    HandlePendingEvents();
    return setclass_last_line_in_view(Element(memo)) != 0;
}

bool TFormDriver::Visible(const TControl &control) const
{
    HandlePendingEvents();
    return setclass_visible(Element(control)) != 0;
}

TRect TFormDriver::Geometry(const TControl &control) const
{
    HandlePendingEvents();
    return Rect(Element(control), false);
}

std::vector<TTextPlace> TFormDriver::Places(const TControl &control) const
{
    HandlePendingEvents();
    if (!ShowsText(control.Native().Design().Kind))
        return {};
    return MeasuredPlaces(setclass_places_of(Element(control)));
}

TRect TFormDriver::Frame() const
{
    HandlePendingEvents();
    return Rect(form.Native().Element(), true);
}

std::string TFormDriver::Focused() const
{
    HandlePendingEvents();
    const TNativeControl *control = form.Native().ControlOf(setclass_focused());
    return control ? control->Design().Name : "";
}

bool TFormDriver::Active() const
{
    HandlePendingEvents();
    return setclass_active(form.Native().Element()) != 0;
}

bool TFormDriver::DialogOpen() const
{
    HandlePendingEvents();
    return Page::DialogOpen();
}

int TFormDriver::PlacementAllowance() const
{
    // The page places a dialog to the pixel; half a pixel is rounded either way.
    return 1;
}

std::vector<TDialog> TFormDriver::Dialogs(const std::function<void()> &action,
                                          const std::function<void()> &whileOpen)
{
    std::vector<TDialog> dialogs;
    TRecording now{dialogs, whileOpen};
    recording = &now;
    action();
    HandlePendingEvents();
    recording = nullptr;
    return dialogs;
}

void TFormDriver::SwitchAway()
{
    Host("{\"do\":\"switch\"}");
    Waited(WaitFor([this] { return Active(); }), "the window to become active again");
}

void TFormDriver::MinimizeAndRestore()
{
    Host("{\"do\":\"minimize\"}");
    Waited(WaitFor([this] { return Active(); }), "the window to come back");
}

int TFormDriver::RunUntilClosed(const std::function<void()> &action)
{
    action();
    const TNativeForm &native = form.Native();
    return HandleEventsUntil([&native] { return native.Closed(); }, DriverDeadline) ? 0 : -1;
}

void TFormDriver::CloseBox()
{
    int centre[2];
    setclass_close_box(form.Native().Element(), centre);
    ClickAt(centre[0], centre[1]);
}

bool TFormDriver::WaitFor(const std::function<bool()> &condition)
{
    return HandleEventsUntil(condition, DriverDeadline);
}
