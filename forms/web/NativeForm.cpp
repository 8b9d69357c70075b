// SPDX-License-Identifier: MIT
// The window built from its stored design: one element of the page a control, at
// the design's pixels, in the design's face where the system has it; its tab
// order; its events.
#include "NativeForm.h"

#include "Shell.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Every window of the program, in the order they were made; the first is the main one.
std::vector<TNativeForm *> &Forms()
{
    static std::vector<TNativeForm *> forms;
    return forms;
}

const char *KindName(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Label:
        return "label";
    case TControlKind::Button:
        return "button";
    case TControlKind::RadioGroup:
        return "radiogroup";
    case TControlKind::Memo:
        return "memo";
    case TControlKind::Panel:
        return "panel";
    case TControlKind::Edit:
        return "edit";
    case TControlKind::StaticText:
        return "statictext";
    }
    return "";
}

// The design's face where the system has it, else a face of the same widths:
// the browser takes the first it has.
std::u16string Faces(std::u16string_view family)
{
    return u"\"" + std::u16string(family) + u"\", \"Liberation Sans\", Arial, Arimo, sans-serif";
}

// A radio group's items, one a line.
std::u16string ItemLines(const TControlDesign &row)
{
    std::u16string lines;
    for (std::size_t i = 0; i < row.Items.size(); ++i) {
        if (i > 0)
            lines += u'\n';
        lines += row.Items[i];
    }
    return lines;
}

// The elements that take the focus, in the design's order: each parent's controls
// by their tab order, a panel's controls where the panel stands.
void CollectTabOrder(const TNativeForm &form, const char *parent, std::vector<int> &order)
{
    std::vector<const TNativeControl *> children;
    for (const auto &control : form.Controls) {
        if (std::strcmp(control->Design.Parent, parent) == 0 && control->Design.TabOrder >= 0)
            children.push_back(control.get());
    }
    std::stable_sort(children.begin(), children.end(), [](auto *a, auto *b) {
        return a->Design.TabOrder < b->Design.TabOrder;
    });
    for (const TNativeControl *child : children) {
        switch (child->Design.Kind) {
        case TControlKind::Panel:
            CollectTabOrder(form, child->Design.Name, order);
            break;
        case TControlKind::RadioGroup:
        case TControlKind::Button:
        case TControlKind::Edit:
        case TControlKind::Memo:
            order.push_back(child->Element);
            break;
        default:
            break;
        }
    }
}

} // namespace

std::function<void()> DialogShown;

TNativeForm::TNativeForm(const TFormDesign &design)
    : Design(design)
    , Element(Page::MakeWindow(design.Caption, design.Left, design.Top, design.Width, design.Height,
                               Faces(design.FontName), std::abs(design.Font.Height),
                               design.Font.Bold))
{
    for (const TControlDesign &row : design.Controls) {
        int parent = Element;
        if (std::strcmp(row.Parent, design.Name) != 0)
            parent = Find(row.Parent, TControlKind::Panel).Element;
        // Only the size and the weight are a control's own; the face stays the window's.
        const bool ownFont = row.Font.Height != design.Font.Height || row.Font.Bold != design.Font.Bold;
        const int element = Page::MakeControl(
            KindName(row.Kind), parent, row.Left, row.Top, row.Width, row.Height, row.Text,
            ownFont ? std::abs(row.Font.Height) : 0, ownFont ? row.Font.Bold : design.Font.Bold,
            row.SpokenName, row.Visible, ItemLines(row), row.Columns);
        Controls.push_back(std::make_unique<TNativeControl>(row, element));
    }
    std::vector<int> order;
    CollectTabOrder(*this, design.Name, order);
    Page::SetStops(Element, order.data(), static_cast<int>(order.size()));
    Forms().push_back(this);
}

TNativeForm::~TNativeForm()
{
    Forms().erase(std::find(Forms().begin(), Forms().end(), this));
    Page::RemoveWindow(Element);
}

TNativeControl &TNativeForm::Find(const char *name, TControlKind kind)
{
    for (const auto &control : Controls) {
        if (std::strcmp(control->Design.Name, name) == 0 && control->Design.Kind == kind)
            return *control;
    }
    StopForMissingControl(Design.Name, name);
}

TNativeControl *TNativeForm::ControlOf(int element) const
{
    for (const auto &control : Controls) {
        if (control->Element == element)
            return control.get();
    }
    return nullptr;
}

void TNativeForm::Show()
{
    Page::ShowWindow(Element);
}

void TNativeForm::Close()
{
    closed = true;
    Page::CloseWindow(Element);
}

void TNativeForm::Dispatch(const std::function<void()> &handler)
{
    RunHandler(handler, ShowErrorBox);
    FlushMemos();
}

void TNativeForm::FlushMemos()
{
    for (const auto &control : Controls)
        control->FlushLines();
}

void TNativeForm::FlushAllMemos()
{
    for (TNativeForm *form : Forms())
        form->FlushMemos();
}

TNativeForm *TNativeForm::Main()
{
    return Forms().empty() ? nullptr : Forms().front();
}

bool TNativeForm::Handle(const Page::TEvent &event)
{
    for (TNativeForm *form : Forms()) {
        if (form->Element == event.Element || form->ControlOf(event.Element)) {
            form->HandleOwn(event);
            return true;
        }
    }
    return false;
}

void TNativeForm::HandleOwn(const Page::TEvent &event)
{
    if (closed)
        return;
    switch (event.Kind) {
    case Page::TEventKind::Activate:
        // Once, at the first activation; never again after a dialog or a switch away.
        if (!activated) {
            activated = true;
            if (OnActivate)
                Dispatch(OnActivate);
            Page::MarkActivated();
        }
        break;
    case Page::TEventKind::Click:
    case Page::TEventKind::Select:
        if (TNativeControl *control = ControlOf(event.Element); control && control->OnClick)
            Dispatch(control->OnClick);
        break;
    case Page::TEventKind::Key:
        if (TNativeControl *control = ControlOf(event.Element))
            control->TakeCharacter(*this, event.Code);
        break;
    case Page::TEventKind::Close:
        Close();
        break;
    case Page::TEventKind::Wake:
        break;
    }
}

void HandlePendingEvents()
{
    Page::TEvent event;
    while (Page::Take(event))
        TNativeForm::Handle(event);
}

bool HandleEventsUntil(const std::function<bool()> &condition, int milliseconds)
{
    const double deadline = emscripten_get_now() + milliseconds;
    while (!condition()) {
        const double left = deadline - emscripten_get_now();
        if (milliseconds >= 0 && left <= 0)
            return false;
        Page::Wait(milliseconds < 0 ? -1 : static_cast<int>(left) + 1);
        HandlePendingEvents();
    }
    return true;
}
