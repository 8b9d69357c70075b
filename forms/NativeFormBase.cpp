// SPDX-License-Identifier: MIT
#include "NativeFormBase.h"

#include "Forms.h"
#include "NativeControl.h"
#include "NativeForm.h"
#include "Shell.h"

#include <algorithm>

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
        WriteAllPendingLines();
}

bool TNativeFormBase::Dispatching()
{
    return dispatching > 0;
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

std::vector<TNativeForm *> TNativeFormBase::All()
{
    std::vector<TNativeForm *> all;
    for (TNativeFormBase *form : Forms())
        all.push_back(static_cast<TNativeForm *>(form));
    return all;
}
