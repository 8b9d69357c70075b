// SPDX-License-Identifier: MIT
#ifndef NATIVEFORMBASE_H
#define NATIVEFORMBASE_H

// What every port's form does alike, written once: its design and its controls, the
// control for a name, the activation raised once, how a handler runs and what it
// leaves is settled, the error box, and the application's main form. A port's
// TNativeForm derives from it and makes the controls in its constructor and hands
// each to Adopt.

#include "Design.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class TNativeControl;
class TNativeForm;

class TNativeFormBase
{
public:
    TNativeFormBase(const TNativeFormBase &) = delete;
    TNativeFormBase &operator=(const TNativeFormBase &) = delete;

    const TFormDesign &Design() const { return design; }
    // In the order they were made, which is the design's (or, where the port says,
    // each parent's tab order).
    const std::vector<std::unique_ptr<TNativeControl>> &Controls() const { return controls; }
    // The control of the design with that name and kind; anything else ends the program.
    TNativeControl &Find(const char *name, TControlKind kind) const;
    // The control made from that row, or null.
    TNativeControl *ControlOf(const TControlDesign &row) const;

    void OnActivate(std::function<void()> handler) { onActivate = std::move(handler); }
    bool Activated() const { return activated; }

    // Runs a handler of this window (an error it raises goes to the error box), then,
    // once no other handler is running, settles what it left.
    void Dispatch(const std::function<void()> &handler);
    // Whether a handler of any form is running.
    static bool Dispatching();
    // What the program wrote that the user did not move to (a memo's line, what an
    // echo gained), for a screen reader: told once, with whatever else the handlers
    // wrote, as one message when it is settled; outside a handler at once.
    static void Tell(std::u16string_view text);
    // What the handlers left, settled in this order: every form's memos get their
    // lines, then a screen reader is told of them. When the outermost handler is
    // done, and before a dialog opens, so that the report stands behind it and is
    // heard before the dialog's text.
    static void Settle();
    // The error box with the stop icon, captioned with the application's title, the
    // text fitted to its room (FittedForBox); what the handlers left is settled first,
    // as before the information dialog. Here, so that Dispatch need not call up into
    // the API for it.
    static void ShowErrorBox(std::u16string_view text);

    // The application's main form: the first one made that is still there.
    static TNativeForm *Main();

protected:
    explicit TNativeFormBase(const TFormDesign &design);
    ~TNativeFormBase();

    // Takes the control the port made; it stays until the form goes.
    TNativeControl &Adopt(std::unique_ptr<TNativeControl> control);
    // What the port calls whenever the window becomes active (from its OnActivated):
    // the activation handler runs on the first alone, never again after a dialog, a
    // minimise or a switch away. Whether it ran this time.
    bool RaiseActivate();

private:
    void WritePendingLines();
    static void WriteAllPendingLines();

    const TFormDesign &design;
    std::vector<std::unique_ptr<TNativeControl>> controls;
    std::function<void()> onActivate;
    bool activated = false;
};

#endif // NATIVEFORMBASE_H
