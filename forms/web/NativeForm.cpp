// SPDX-License-Identifier: MIT
// The window built from its stored design: one element of the page a control, at
// the design's pixels, in the design's face where the system has it; its tab
// order; its events.
#include "NativeForm.h"

#include "Page.h"

#include <cstdlib>
#include <vector>

namespace {

// The design's face where the system has it, else a face of the same widths:
// the browser takes the first it has.
std::u16string Faces(std::u16string_view family)
{
    return u"\"" + std::u16string(family) + u"\", \"Liberation Sans\", Arial, Arimo, sans-serif";
}

} // namespace

TNativeForm::TNativeForm(const TFormDesign &design)
    : TNativeFormBase(design)
    , element(Page::MakeWindow(design.Caption, design.Left, design.Top, design.Width, design.Height,
                               Faces(design.FontName), std::abs(design.Font.Height), design.Font.Bold))
{
    for (const TControlDesign &row : design.Controls) {
        const int parent = OnForm(design, row) ? element : Find(row.Parent, TControlKind::Panel).Element();
        Adopt(std::make_unique<TNativeControl>(*this, row, parent));
    }
    std::vector<int> stops;
    for (const TControlDesign *row : TabOrder(design))
        stops.push_back(ControlOf(*row)->Element());
    Page::SetStops(element, stops);
}

TNativeForm::~TNativeForm()
{
    Page::RemoveWindow(element);
}

TNativeControl *TNativeForm::ControlOf(int element) const
{
    for (const auto &control : Controls()) {
        if (control->Element() == element)
            return control.get();
    }
    return nullptr;
}

void TNativeForm::Show()
{
    Page::ShowWindow(element);
}

void TNativeForm::Close()
{
    closed = true;
    Page::CloseWindow(element);
}

bool TNativeForm::Handle(const Page::TEvent &event)
{
    for (TNativeForm *form : All()) {
        if (form->element == event.Element || form->ControlOf(event.Element)) {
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
        if (Activated())
            break;
        RaiseActivate();
        Page::MarkActivated();
        break;
    case Page::TEventKind::Click:
    case Page::TEventKind::Select:
    case Page::TEventKind::Key:
        if (TNativeControl *control = ControlOf(event.Element))
            control->Handle(event);
        break;
    case Page::TEventKind::Close:
        Close();
        break;
    case Page::TEventKind::Wake:
        break;
    }
}
