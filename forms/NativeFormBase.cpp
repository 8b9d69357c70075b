// SPDX-License-Identifier: MIT
#include "NativeFormBase.h"

#include "NativeControl.h"
#include "NativeDialog.h"
#include "NativeForm.h"
#include "Port.h"
#include "Shell.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Every form of the program, in the order they were made; the first is the main one.
// Kept as their bases, which exist from the start of a form's making to its end.
std::vector<TNativeFormBase *> &Forms()
{
    static std::vector<TNativeFormBase *> forms;
    return forms;
}

// How many handlers are running, one inside the other's dialog.
int dispatching = 0;

// What the running handlers wrote that the user did not move to, said once, as one
// message, when it is settled, so that a report of many lines is not read line by line.
std::u16string toAnnounce;

} // namespace

TNativeFormBase::TNativeFormBase(const TFormDesign &design)
    : design(design)
{
    Forms().push_back(this);
}

TNativeFormBase::~TNativeFormBase()
{
    std::erase(Forms(), this);
}

TNativeControl &TNativeFormBase::Find(const char *name, TControlKind kind) const
{
    const TControlDesign &row = DesignRow(design, name, kind);
    TNativeControl *control = ControlOf(row);
    if (!control)
        StopForMissingControl(design.Name, name);
    return *control;
}

TNativeControl *TNativeFormBase::ControlOf(const TControlDesign &row) const
{
    for (const auto &control : controls) {
        if (&control->Design() == &row)
            return control.get();
    }
    return nullptr;
}

TNativeControl &TNativeFormBase::Adopt(std::unique_ptr<TNativeControl> control)
{
    controls.push_back(std::move(control));
    return *controls.back();
}

bool TNativeFormBase::RaiseActivate()
{
    if (activated)
        return false;
    activated = true;
    if (onActivate)
        Dispatch(onActivate);
    return true;
}

void TNativeFormBase::Dispatch(const std::function<void()> &handler)
{
    // Counted while it runs, whatever it raises; once the outermost handler is done,
    // every memo it wrote to has its lines, whichever form the memo is on.
    struct TRunning
    {
        TRunning() { ++dispatching; }
        ~TRunning() { --dispatching; }
    };
    {
        const TRunning running;
        RunHandler(handler, ShowErrorBox);
    }
    if (dispatching == 0)
        Settle();
}

bool TNativeFormBase::Dispatching()
{
    return dispatching > 0;
}

void TNativeFormBase::Tell(std::u16string_view text)
{
    if (!text.empty()) {
        if (!toAnnounce.empty())
            toAnnounce += u'\n';
        toAnnounce += text;
    }
    // Outside a handler, whatever stands pending with it (a memo's empty line) too.
    if (!Dispatching())
        Settle();
}

void TNativeFormBase::Settle()
{
    // The lines first: a reader that goes to the memo on hearing them finds them there.
    WriteAllPendingLines();
    if (!toAnnounce.empty())
        Announce(std::exchange(toAnnounce, {}));
}

void TNativeFormBase::ShowErrorBox(std::u16string_view text)
{
    Settle();
    TNativeDialog dialog(TDialogKind::Error);
    const std::u16string shown = FittedForBox(text, dialog.Room(), [&dialog](std::u16string_view run) {
        return dialog.TextWidth(run);
    });
    dialog.ExecCentred(TitleFromFileName(ProgramPath()), shown);
}

void TNativeFormBase::WritePendingLines()
{
    for (const auto &control : controls)
        control->WritePendingLines();
}

void TNativeFormBase::WriteAllPendingLines()
{
    for (TNativeFormBase *form : Forms())
        form->WritePendingLines();
}

TNativeForm *TNativeFormBase::Main()
{
    return Forms().empty() ? nullptr : static_cast<TNativeForm *>(Forms().front());
}
