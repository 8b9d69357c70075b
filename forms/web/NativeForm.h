// SPDX-License-Identifier: MIT
#ifndef NATIVEFORM_H
#define NATIVEFORM_H

// How the web implementation holds a window: one element of the page for the
// window and one for each row of its design, and the handlers wired to them. What
// the test driver and the page's own tests look into.

#include "Forms.h"
#include "Widgets.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TNativeControl
{
public:
    TNativeControl(const TControlDesign &design, int element);

    void Show();
    void Hide();
    void SetFocus();
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    void Clear();
    void Append(std::u16string_view line);
    void FlushLines();
    int ItemIndex() const;
    void OnKeyPress(std::function<void(char16_t &Key)> handler);
    // A character typed into the edit: its key handler first, then the edit takes
    // what the handler left of it.
    void TakeCharacter(TNativeForm &form, char16_t character);

    const TControlDesign &Design;
    const int Element;
    // A button's, or a radio group's when another item becomes selected.
    std::function<void()> OnClick;

private:
    std::function<void(char16_t &Key)> keyPress;
    std::u16string pendingLines; // a memo's, written in one piece after the handler
    bool linesPending = false;
};

class TNativeForm
{
public:
    explicit TNativeForm(const TFormDesign &design);
    ~TNativeForm();
    TNativeForm(const TNativeForm &) = delete;
    TNativeForm &operator=(const TNativeForm &) = delete;

    // The control of the design with that name and kind; anything else ends the program.
    TNativeControl &Find(const char *name, TControlKind kind);
    TNativeControl *ControlOf(int element) const;

    void Show();
    void Close();
    bool Closed() const { return closed; }
    // Runs a handler of this window, then writes what it left for the memos.
    void Dispatch(const std::function<void()> &handler);
    void FlushMemos();
    static void FlushAllMemos(); // before a dialog shows, so that the report stands behind it
    // One event of the page, handed to the window it belongs to; false if none does.
    static bool Handle(const Page::TEvent &event);

    // The application's main form: the first one made that is still there.
    static TNativeForm *Main();

    const TFormDesign &Design;
    const int Element;
    std::vector<std::unique_ptr<TNativeControl>> Controls;
    std::function<void()> OnActivate;

private:
    void HandleOwn(const Page::TEvent &event);

    bool activated = false;
    bool closed = false;
};

// Takes the events the page has recorded and hands each to its window.
void HandlePendingEvents();
// Takes events as they come until the condition holds, or the time runs out
// (never, for a negative time). Says whether the condition holds.
bool HandleEventsUntil(const std::function<bool()> &condition, int milliseconds);

// Set by the test driver: called once a dialog stands open, before the program
// waits for it to close.
extern std::function<void()> DialogShown;

#endif // NATIVEFORM_H
