// SPDX-License-Identifier: MIT
// The window built from its stored design: one element of the page a control, at
// the design's pixels, in the design's face where the system has it; its tab
// order; its events.
#include "NativeForm.h"

#include "Page.h"

#include <cstdlib>
#include <vector>

namespace {

// What each element of the page is, by its number: a window, or a control and the
// window it stands in. Numbers are never given twice, so a removed window's stay empty.
struct TElementOwner
{
    TNativeForm *Form = nullptr;
    TNativeControl *Control = nullptr;
};
std::vector<TElementOwner> owners;

void Own(int element, TNativeForm *form, TNativeControl *control)
{
    if (static_cast<std::size_t>(element) >= owners.size())
        owners.resize(static_cast<std::size_t>(element) + 1);
    owners[static_cast<std::size_t>(element)] = {form, control};
}

TElementOwner OwnerOf(int element)
{
    if (element <= 0 || static_cast<std::size_t>(element) >= owners.size())
        return {};
    return owners[static_cast<std::size_t>(element)];
}

// The design's face where the system has it, else a face of the same widths:
// the browser takes the first it has.
std::u16string Faces(std::u16string_view family)
{
    std::u16string faces = u"\"" + std::u16string(family) + u"\"";
    for (const std::u16string_view face : FallbackFaces)
        faces += u", \"" + std::u16string(face) + u"\"";
    return faces + u", sans-serif";
}

int MakeWindow(const TFormDesign &design)
{
    const std::u16string faces = Faces(design.FontName);
    return setclass_make_window(design.Caption.data(), Page::Length(design.Caption), design.Left, design.Top,
                                design.Width, design.Height, faces.data(), Page::Length(faces),
                                std::abs(design.Font.Height), design.Font.Bold);
}

} // namespace

TNativeForm::TNativeForm(const TFormDesign &design)
    : TNativeFormBase(design)
    , element(MakeWindow(design))
{
    Own(element, this, nullptr);
    for (const TControlDesign &row : design.Controls) {
        const int parent = OnForm(design, row) ? element : Find(row.Parent, TControlKind::Panel).Element();
        TNativeControl &control = Adopt(std::make_unique<TNativeControl>(*this, row, parent));
        Own(control.Element(), this, &control);
    }
    std::vector<int> stops;
    for (const TControlDesign *row : TabOrder(design))
        stops.push_back(ControlOf(*row)->Element());
    setclass_set_stops(element, stops.data(), static_cast<int>(stops.size()));
}

TNativeForm::~TNativeForm()
{
    for (TElementOwner &owner : owners) {
        if (owner.Form == this)
            owner = {};
    }
    setclass_remove_window(element);
}

TNativeControl *TNativeForm::ControlOf(int element) const
{
    const TElementOwner owner = OwnerOf(element);
    return owner.Form == this ? owner.Control : nullptr;
}

void TNativeForm::Show()
{
    setclass_show_window(element);
}

void TNativeForm::Close()
{
    closed = true;
    setclass_close_window(element);
}

void TNativeForm::Handle(const Page::TEvent &event)
{
    const TElementOwner owner = OwnerOf(event.Element);
    if (!owner.Form || owner.Form->closed)
        return;
    switch (event.Kind) {
    case Page::TEventKind::Activate:
        // The page tells every activation; the handler runs on the first alone.
        if (owner.Form->RaiseActivate())
            setclass_mark_activated();
        break;
    case Page::TEventKind::Click:
    case Page::TEventKind::Select:
        if (owner.Control)
            owner.Control->Click();
        break;
    case Page::TEventKind::Key:
        if (owner.Control)
            owner.Control->TakeCharacter(event.Code);
        break;
    case Page::TEventKind::Close:
        owner.Form->Close();
        break;
    case Page::TEventKind::Wake:
        break;
    }
}

void Announce(std::u16string_view text)
{
    if (TNativeForm *main = TNativeForm::Main())
        setclass_announce(main->Element(), text.data(), Page::Length(text));
}
