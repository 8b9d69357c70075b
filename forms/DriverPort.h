// SPDX-License-Identifier: MIT
#ifndef DRIVERPORT_H
#define DRIVERPORT_H

// What the port the build picked gives the test driver (FormDriver.cpp), which is
// written once over these: only what its toolkit alone does. Every port's folder has
// them in its DriverPort.cpp. A query or a key press here has the name the driver
// gives it (FormDriver.h), which calls it as ::Name past its own member.

#include "DriverTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TNativeControl;
class TNativeForm;

// Every wait of a driver ends within this, in milliseconds.
inline constexpr int DriverDeadline = 5000;

// A wait that ran out is told; the test then fails on what it finds.
void Waited(bool done, const char *what);

// Between the lines, "\r\n" or "\n"; one after the last line ends it. An empty
// text has no line.
std::vector<std::u16string> SplitLines(std::u16string_view text);
// The text a character at a time, as a keyboard types it: a surrogate pair is one.
std::vector<std::u16string_view> Characters(std::u16string_view text);

// The events: every pending one handled, or events handled as they come until the
// condition holds or the deadline has passed.
void PumpEvents();
bool WaitUntil(const std::function<bool()> &condition);

// The form shown and brought to the front; at the end, any dialog left open closed.
void StartDriving(TNativeForm &form);
void StopDriving();

// A key as the keyboard has it, with the modifiers held down around it.
enum class TKeyCap { Enter, Space, Tab, Up, Down, Left, Right, Escape, End, Insert, V, Z };
struct TStroke
{
    TKeyCap Key;
    bool Ctrl = false, Alt = false, Shift = false, Keypad = false;
};

// Input, as the window system delivers the user's: a left click in the middle of a
// control or of a radio group's item (`item` from 0, -1 for the control itself);
// characters typed; a key struck on whatever has the focus, or held down for
// `repeats` more key-downs of the keyboard's auto-repeat; the clipboard's text.
void ClickControl(const TNativeControl &control, int item);
void TypeText(const TNativeControl &edit, std::u16string_view text);
void Press(const TNativeForm &form, TStroke stroke);
void PressHeld(const TNativeForm &form, TStroke stroke, int repeats);
void PutOnClipboard(const TNativeForm &form, std::u16string_view text);
// A right-click on the edit, then its context menu's paste command; why that cannot
// be done where the driver runs, or "".
void PasteFromMenu(const TNativeControl &edit);
std::string CannotPasteBy(TPasteBy by);

// What the window shows: a control's text as it stands (caption, or an edit's or a
// memo's text), one of its texts' places (its caption's for `item` -1, else a radio
// item's), its place in its parent in design pixels, the form's frame on the screen.
std::u16string Text(const TNativeControl &control);
TTextPlace ShownPlace(const TNativeControl &control, int item);
bool Visible(const TNativeControl &control); // shown, and its parents too
bool LastLineInView(const TNativeControl &memo);
TRect PlaceInParent(const TNativeControl &control);
TRect Frame(const TNativeForm &form);
const TNativeControl *FocusedControl(const TNativeForm &form);
bool Active(const TNativeForm &form);
// What a screen reader was last told of the form's own accord.
std::u16string LastAnnouncement(const TNativeForm &form);

// The program's dialog that stands open, by a number that no other dialog has had
// since; 0 for none. Ready once it stands where it will stay: shown, placed, active.
using TDialogId = std::uintptr_t;
TDialogId OpenDialog();
bool DialogReady(TDialogId dialog);
TDialog ReadDialog(TDialogId dialog);
void AnswerWithEnter(TDialogId dialog); // Enter on its button
void CloseDialog(TDialogId dialog); // without a key, when it waited too long
int PlacementAllowance();
// Runs the action; meanwhile `look` is called from whatever loop runs, a dialog's
// too, every few milliseconds or at least once a dialog stands open.
void WatchWhile(const std::function<void()> &action, const std::function<void()> &look);

// The window's life: another window takes the activation and gives it back; the
// form minimised and restored; the event loop run until the form closes, the
// action first (-1 if it has not within the deadline); its close box.
void SwitchToAnotherWindow(TNativeForm &form);
void MinimizeAndRestoreForm(TNativeForm &form);
int RunLoopUntilClosed(TNativeForm &form, const std::function<void()> &action);
void CloseWithBox(TNativeForm &form);

#endif // DRIVERPORT_H
