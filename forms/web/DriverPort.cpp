// SPDX-License-Identifier: MIT
// The test driver's port on the page. Input is real: the driver asks the host that
// runs the browser (the test runner, through the DevTools protocol) for trusted mouse
// clicks and key presses, waits until the page has taken them, then lets the window
// handle what they caused, as its event loop does.
//
// Implemented (the driver's contract, forms/DriverPort.h):
//  [x] the input, as the user's: a click, characters typed, a key struck or held down,
//      the clipboard's text
//  [x] what the window shows: texts, places, the focus, the activation, the last
//      announcement
//  [x] the dialogs: the one open, read, answered with Enter or closed
//  [x] the window's life: another window's activation, a minimise, the loop run until
//      the form closes, its close box
//  [ ] a paste from an edit's context menu: headless Chromium draws no browser menu
//      to click, which CannotPaste says
#include "DriverPort.h"

#include "EventLoop.h"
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
EM_JS(int, setclass_places_of, (int element), { return SetclassDriver.placesOf(element); });
EM_JS(int, setclass_dialog_places, (), { return SetclassDriver.dialogPlaces(); });
EM_JS(int, setclass_place, (int index, int *numbers), { return SetclassDriver.place(index, numbers); });
EM_JS(int, setclass_shown_text, (int element), { return SetclassPage.give(SetclassDriver.text(element)); });
EM_JS(int, setclass_focused, (), { return SetclassDriver.focused(); });
EM_JS(int, setclass_announcement, (int window), {
    return SetclassPage.give(SetclassDriver.announcement(window));
});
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
    DeliverPendingEvents();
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

// The host's name for a stroke: "CtrlKeypadEnter", "ShiftTab".
std::string KeyName(TStroke stroke)
{
    static const char *const names[]{"Enter", "Space", "Tab", "Up", "Down", "Left",
                                     "Right", "Escape", "End", "Insert", "V", "Z"};
    return std::string(stroke.Ctrl ? "Ctrl" : "") + (stroke.Alt ? "Alt" : "") + (stroke.Shift ? "Shift" : "")
        + (stroke.Keypad ? "Keypad" : "") + names[int(stroke.Key)];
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

// The text the page has just given, of that length.
std::u16string Given(int length)
{
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    if (!text.empty())
        setclass_copy_out(text.data());
    return text;
}

std::u16string DialogText(int part)
{
    return Given(setclass_dialog_text(part));
}

// The places the page has just measured.
std::vector<TTextPlace> MeasuredPlaces(int count)
{
    std::vector<TTextPlace> places;
    for (int i = 0; i < count; ++i) {
        int numbers[5];
        TTextPlace place;
        place.Text = Given(setclass_place(i, numbers));
        place.Width = numbers[0];
        place.Height = numbers[1];
        place.RoomWidth = numbers[2];
        place.RoomHeight = numbers[3];
        place.Bold = numbers[4] != 0;
        places.push_back(place);
    }
    return places;
}

int Element(const TNativeControl &control)
{
    return control.Element();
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

// What WatchWhile() calls while its action runs, and how many dialogs have opened.
const std::function<void()> *watching = nullptr;
TDialogId opened = 0;

// A dialog that stands open: the watch looks at it, if a test waits for one. One no
// test asked for is told and closed, so that the suite goes on.
void DialogOpened()
{
    ++opened;
    if (watching)
        return (*watching)();
    std::printf("a dialog opened that no test waited for\n");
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

class TDialogCatcher
{
public:
    TDialogCatcher()
    {
        TNativeControl &opened = form.Find("DialogOpened", TControlKind::Button);
        opened.OnClick(DialogOpened);
        setclass_catch_dialogs(Element(opened));
    }

private:
    TNativeForm form{CatcherDesign};
};

// Made after the first driver's form, so that the form stays the main one; gone
// with the last driver.
std::unique_ptr<TDialogCatcher> catcher;
int drivers = 0;

} // namespace

void PumpEvents()
{
    DeliverPendingEvents();
}

bool WaitUntil(const std::function<bool()> &condition)
{
    return DeliverEventsUntil(condition, DriverDeadline);
}

void StartDriving(TNativeForm &form)
{
    if (drivers++ == 0)
        catcher = std::make_unique<TDialogCatcher>();
    form.Show();
}

void StopDriving()
{
    if (setclass_dialog_open())
        Key("Escape");
    if (--drivers == 0)
        catcher.reset();
}

void ClickControl(const TNativeControl &control, int item)
{
    if (item < 0)
        return ClickElement(Element(control));
    std::array<int, 2> centre{};
    setclass_item_centre(Element(control), item, centre.data());
    ClickAt(centre[0], centre[1]);
}

void TypeText(const TNativeControl &, std::u16string_view text)
{
    for (const std::u16string_view character : Characters(text))
        Host("{\"do\":\"type\",\"text\":" + Quoted(character) + "}");
}

void PutOnClipboard(const TNativeForm &, std::u16string_view text)
{
    Host("{\"do\":\"clipboard\",\"text\":" + Quoted(text) + "}");
}

void PasteFromMenu(const TNativeControl &)
{
    std::printf("the driver cannot paste by the context menu here\n");
}

std::string CannotPasteBy(TPasteBy by)
{
    if (by == TPasteBy::ContextMenu)
        return "headless Chromium draws the browser's own context menu nowhere, so there is no paste "
               "command to click";
    return {};
}

void Press(const TNativeForm &, TStroke stroke)
{
    Key(KeyName(stroke).c_str());
}

void PressHeld(const TNativeForm &, TStroke stroke, int repeats)
{
    Host("{\"do\":\"held\",\"key\":\"" + KeyName(stroke) + "\",\"repeats\":" + std::to_string(repeats)
         + "}");
}

std::u16string Text(const TNativeControl &control)
{
    return Given(setclass_shown_text(Element(control)));
}

TTextPlace ShownPlace(const TNativeControl &control, int item)
{
    const std::vector<TTextPlace> places = MeasuredPlaces(setclass_places_of(Element(control)));
    return std::size_t(item + 1) < places.size() ? places[std::size_t(item + 1)] : TTextPlace{};
}

bool Visible(const TNativeControl &control)
{
    return setclass_visible(Element(control)) != 0;
}

bool LastLineInView(const TNativeControl &memo)
{
    return setclass_last_line_in_view(Element(memo)) != 0;
}

TRect PlaceInParent(const TNativeControl &control)
{
    return Rect(Element(control), false);
}

TRect Frame(const TNativeForm &form)
{
    return Rect(form.Element(), true);
}

const TNativeControl *FocusedControl(const TNativeForm &form)
{
    return form.ControlOf(setclass_focused());
}

bool Active(const TNativeForm &form)
{
    return setclass_active(form.Element()) != 0;
}

TDialogId OpenDialog()
{
    return setclass_dialog_open() ? opened : 0;
}

std::u16string LastAnnouncement(const TNativeForm &form)
{
    return Given(setclass_announcement(form.Element()));
}

bool DialogReady(TDialogId)
{
    // The catcher is told once the dialog stands open, focused and placed.
    return true;
}

TDialog ReadDialog(TDialogId)
{
    return SeenDialog();
}

void AnswerWithEnter(TDialogId)
{
    Key("Enter");
}

void CloseDialog(TDialogId)
{
    Key("Escape");
}

int PlacementAllowance()
{
    // The page places a dialog to the pixel; half a pixel is rounded either way.
    return 1;
}

void WatchWhile(const std::function<void()> &action, const std::function<void()> &look)
{
    const std::function<void()> *outer = watching;
    watching = &look;
    action();
    watching = outer;
}

void SwitchToAnotherWindow(TNativeForm &)
{
    Host("{\"do\":\"switch\"}");
}

void MinimizeAndRestoreForm(TNativeForm &)
{
    Host("{\"do\":\"minimize\"}");
}

int RunLoopUntilClosed(TNativeForm &form, const std::function<void()> &action)
{
    action();
    return DeliverEventsUntil([&form] { return form.Closed(); }, DriverDeadline) ? 0 : -1;
}

void CloseWithBox(TNativeForm &form)
{
    int centre[2];
    setclass_close_box(form.Element(), centre);
    ClickAt(centre[0], centre[1]);
}
