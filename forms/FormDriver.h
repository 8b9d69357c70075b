// SPDX-License-Identifier: MIT
#ifndef FORMDRIVER_H
#define FORMDRIVER_H

// Drives a real window the way a user does, for the behaviour tests that run
// against every window library: real clicks and key presses through the window
// system, the texts as they stand on screen, and the dialogs that open.

#include "DriverTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TControl;
class TForm;

enum class TKey {
    Enter,
    KeypadEnter,
    CtrlEnter,
    CtrlKeypadEnter,
    AltEnter,
    Space,
    Tab,
    ShiftTab,
    Up,
    Down,
    Left,
    Right,
    Escape,
    CtrlZ,
};

class TFormDriver
{
public:
    // Shows the form and waits until it is active and its activation handler has run.
    explicit TFormDriver(TForm &form);
    // Closes a dialog left open, so that the next test starts clean.
    ~TFormDriver();
    TFormDriver(const TFormDriver &) = delete;
    TFormDriver &operator=(const TFormDriver &) = delete;

    // A mouse click in the middle of a control.
    void Click(const TControl &control);
    // A mouse click on one item of a radio group.
    void ClickItem(const TControl &radioGroup, int index);
    // Clicks into the edit and types each character at the end of its text.
    void Type(const TControl &edit, std::u16string_view text);
    // Pastes the text into the edit from the clipboard, at the end of its text.
    void Paste(const TControl &edit, std::u16string_view text, TPasteBy by = TPasteBy::CtrlV);
    // Why this driver cannot paste that way where it runs; empty where it can.
    static std::string CannotPasteBy(TPasteBy by);
    // A key pressed and released on whatever has the focus.
    void Press(TKey key);
    // A key held down on whatever has the focus: its key-down, `repeats` more that
    // the keyboard's auto-repeat sends, then its release.
    void PressHeld(TKey key, int repeats);

    // Each call below first lets the window handle every pending event.
    std::u16string Text(const TControl &control) const; // caption, or an edit's or memo's text
    std::vector<std::u16string> Lines(const TControl &memo) const;
    // Whether the memo's last line stands whole in its view, not scrolled off or cut.
    bool LastLineInView(const TControl &memo) const;
    bool Visible(const TControl &control) const; // shown, and its parents too
    TRect PlaceInParent(const TControl &control) const; // in its parent's client area, design pixels
    // Each text the control shows, its caption first, then a radio group's items;
    // none for an edit or a memo, which scroll their text.
    std::vector<TTextPlace> Places(const TControl &control) const;
    TRect Frame() const; // the form's outer frame on the screen, design pixels
    std::string Focused() const; // the name of the control with the focus, "" for none
    bool Active() const;
    bool DialogOpen() const; // a dialog of the program is open
    // What a screen reader was last told of what the program wrote, "" for nothing yet.
    std::u16string LastAnnouncement() const;
    // How far, in pixels, a dialog may stand off the centre it was placed on: 0 where
    // the window system places a window exactly where it is asked to.
    int PlacementAllowance() const;

    // Runs the action; every dialog that opens meanwhile is recorded, `whileOpen`
    // runs while it is open, and it is closed with Enter on its button.
    std::vector<TDialog> Dialogs(const std::function<void()> &action,
                                 const std::function<void()> &whileOpen = {});
    // A dialog that opens while no Dialogs() waits for one, in any call of a driver,
    // is read and closed at once, and told here, so that the case that opened it
    // fails by its name then and there rather than waiting on it; by default it is
    // told on the standard error alone.
    using TUnexpectedDialog = std::function<void(const TDialog &)>;
    static void TellUnexpectedDialogs(TUnexpectedDialog tell);
    // For a program whose dialogs another process reads and closes (a test's child,
    // started for one case): from now on the driver leaves every dialog open.
    static void LeaveDialogsOpen();

    // Another program's window takes the activation, then the form takes it back.
    void SwitchAway();
    // The form is minimised and restored.
    void MinimizeAndRestore();
    // Runs the event loop as the application does, the action first; returns the
    // exit status once the form has closed, or -1 if it has not within the
    // driver's deadline.
    int RunUntilClosed(const std::function<void()> &action);
    // Closes the form through the window system, as its close box does.
    void CloseBox();

    // Lets the window handle its events until the condition holds or the
    // driver's deadline passes.
    bool WaitFor(const std::function<bool()> &condition);

private:
    // Runs the action with the watch for a dialog no case waits for, unless a watch
    // already runs around it.
    static void Watched(const std::function<void()> &action);
    // Every pending event handled, under that watch.
    static void Pump();

    TForm &form;
};

#endif // FORMDRIVER_H
