// SPDX-License-Identifier: MIT
// The test driver on the page. Input is real: the driver asks the host that runs
// the browser (the test runner, through the DevTools protocol) for trusted mouse
// clicks and key presses, waits until the page has taken them, then lets the
// window handle what they caused, as its event loop does.
#include "FormDriver.h"

#include "NativeForm.h"

#include <emscripten/emscripten.h>

#include <cstdio>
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
EM_JS(int, setclass_dialog_view, (int *numbers), {
    const dialog = SetclassPage.dialog();
    if (!dialog)
        return 0;
    HEAP32.set(dialog.frame.concat(dialog.screen, [dialog.stop ? 1 : 0]), numbers >> 2);
    return 1;
});
EM_JS(int, setclass_dialog_text, (int part), {
    const dialog = SetclassPage.dialog();
    return SetclassPage.give(!dialog ? "" : part === 0 ? dialog.caption : part === 1 ? dialog.text
                                                                                     : dialog.buttons.join("\n"));
});
EM_JS(void, setclass_close_box, (int window, int *to), {
    HEAP32.set(SetclassPage.closeBoxCentre(window).map(Math.round), to >> 2);
});
EM_JS(void, setclass_copy_text, (char16_t *to), { SetclassPage.copyOut(to); });
EM_JS(int, setclass_places_of, (int element), { return SetclassPage.placesOf(element); });
EM_JS(int, setclass_dialog_places, (), { return SetclassPage.dialogPlacesOf(); });
EM_JS(int, setclass_place, (int index, int *numbers), { return SetclassPage.place(index, numbers); });
// clang-format on

namespace {

constexpr int Deadline = 5000; // milliseconds, for every wait

// A wait that runs out is told; the test then fails on what it finds.
void Waited(bool done, const char *what)
{
    if (!done)
        std::printf("the driver waited in vain for %s\n", what);
}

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

void ClickElement(int element, const char *button = "left")
{
    const auto [left, top, width, height] = Page::Rect(element, true);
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

TRect ToRect(const std::array<int, 4> &rect)
{
    return {rect[0], rect[1], rect[2], rect[3]};
}

std::vector<std::u16string> Split(const std::u16string &text)
{
    std::vector<std::u16string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// A dialog no test asked for is told and closed, so that the suite goes on.
void CloseUnexpected()
{
    std::printf("a dialog opened that no test waited for\n");
    Key("Enter");
}

int Element(const TControl &control)
{
    return control.Native().Element;
}

} // namespace

TFormDriver::TFormDriver(TForm &form)
    : form(form)
{
    DialogShown = CloseUnexpected;
    form.Show();
    Waited(WaitFor([this] { return Active(); }), "the window to become active");
    // The activation handler runs from the event the first show records.
    HandlePendingEvents();
}

TFormDriver::~TFormDriver()
{
    if (Page::DialogOpen())
        Key("Escape");
}

void TFormDriver::Click(const TControl &control)
{
    ClickElement(Element(control));
}

void TFormDriver::ClickItem(const TControl &radioGroup, int index)
{
    const auto [x, y] = Page::ItemCentre(Element(radioGroup), index);
    ClickAt(x, y);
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
    return Page::Text(Element(control));
}

std::vector<std::u16string> TFormDriver::Lines(const TControl &memo) const
{
    return Split(Text(memo));
}

bool TFormDriver::Visible(const TControl &control) const
{
    HandlePendingEvents();
    return Page::Visible(Element(control));
}

TRect TFormDriver::Geometry(const TControl &control) const
{
    HandlePendingEvents();
    return ToRect(Page::Rect(Element(control), false));
}

std::vector<TTextPlace> TFormDriver::Places(const TControl &control) const
{
    HandlePendingEvents();
    switch (control.Native().Design.Kind) {
    case TControlKind::Edit:
    case TControlKind::Memo:
    case TControlKind::Panel:
        return {};
    default:
        return MeasuredPlaces(setclass_places_of(Element(control)));
    }
}

TRect TFormDriver::Frame() const
{
    HandlePendingEvents();
    return ToRect(Page::Rect(form.Native().Element, true));
}

std::string TFormDriver::Focused() const
{
    HandlePendingEvents();
    const TNativeControl *control = form.Native().ControlOf(Page::Focused());
    return control ? control->Design.Name : "";
}

bool TFormDriver::Active() const
{
    HandlePendingEvents();
    return Page::Active(form.Native().Element);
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
    DialogShown = [&dialogs, &whileOpen] {
        int numbers[9];
        if (!setclass_dialog_view(numbers))
            return;
        TDialog seen;
        seen.Caption = DialogText(0);
        seen.Text = DialogText(1);
        seen.Buttons = Split(DialogText(2));
        seen.StopIcon = numbers[8] != 0;
        // The page takes no other input while it is open: it stands over the whole page.
        seen.Modal = true;
        seen.Frame = {numbers[0], numbers[1], numbers[2], numbers[3]};
        seen.Screen = {numbers[4], numbers[5], numbers[6], numbers[7]};
        seen.Places = MeasuredPlaces(setclass_dialog_places());
        dialogs.push_back(seen);
        if (whileOpen)
            whileOpen();
        Key("Enter");
    };
    action();
    HandlePendingEvents();
    DialogShown = CloseUnexpected;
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
    return HandleEventsUntil([&native] { return native.Closed(); }, Deadline) ? 0 : -1;
}

void TFormDriver::CloseBox()
{
    int centre[2];
    setclass_close_box(form.Native().Element, centre);
    ClickAt(centre[0], centre[1]);
}

bool TFormDriver::WaitFor(const std::function<bool()> &condition)
{
    return HandleEventsUntil(condition, Deadline);
}
