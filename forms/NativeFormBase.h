// SPDX-License-Identifier: MIT
#ifndef NATIVEFORMBASE_H
#define NATIVEFORMBASE_H

// What every port's form does alike, written once: its design and its controls, the
// control for a name, the activation raised once, how a handler runs, and the
// application's main form. A port's TNativeForm derives from it and makes the
// controls in its constructor and hands each to Adopt.

#include "Design.h"

#include <functional>
#include <memory>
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

    // Runs a handler of this window (an error it raises goes to the error box), then
    // writes what it left for the memos, once no other handler is running.
    void Dispatch(const std::function<void()> &handler);
    // Whether a handler of any form is running.
    static bool Dispatching();
    // Every form's, before a dialog opens: the report stands behind it.
    static void WriteAllPendingLines();

    // The application's main form: the first one made that is still there.
    static TNativeForm *Main();
    static std::vector<TNativeForm *> All();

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

    const TFormDesign &design;
    std::vector<std::unique_ptr<TNativeControl>> controls;
    std::function<void()> onActivate;
    bool activated = false;
};

#endif // NATIVEFORMBASE_H
