// SPDX-License-Identifier: MIT
// The window of its stored design: one element of the page a control, at the
// design's pixels, in the design's face where the system has it, as the build wrote
// them into the page or, where the page lacks it, as the program makes them from the
// same markup (Markup.h); its tab order; its events.
#include "NativeForm.h"

#include "Markup.h"
#include "Page.h"

#include <string>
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

int TakeWindow(const TFormDesign &design)
{
    const std::string id = Markup::WindowId(design);
    if (!setclass_has_window(id.c_str()))
        MakeMissingWindow(design);
    const std::u16string faces = Markup::Faces(design);
    return setclass_take_window(id.c_str(), Markup::NarrowWidth(design), faces.data(), Page::Length(faces));
}

} // namespace

// A window the page lacks, made from the same markup as the build's: the test
// programs' pages have none written. The program that ships takes its window from
// the page the build writes, and stops where that lacks one (ShippedPage.cpp), so
// that it carries none of this code.
[[gnu::weak]] void MakeMissingWindow(const TFormDesign &design)
{
    setclass_insert_window(Markup::WindowMarkup(design, false).c_str(), Markup::WindowStyle(design).c_str());
}

TNativeForm::TNativeForm(const TFormDesign &design)
    : TNativeFormBase(design)
    , element(TakeWindow(design))
{
    Own(element, this, nullptr);
    for (const TControlDesign &row : design.Controls) {
        TNativeControl &control = Adopt(std::make_unique<TNativeControl>(*this, row));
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

void TNativeForm::DeliverEvent(const Page::TEvent &event)
{
    const TElementOwner owner = OwnerOf(event.Element);
    if (!owner.Form || owner.Form->closed)
        return;
    switch (event.Kind) {
    case Page::TEventKind::Activate:
        owner.Form->OnActivated();
        break;
    case Page::TEventKind::Click:
        if (owner.Control)
            owner.Control->OnClicked();
        break;
    case Page::TEventKind::Select:
        if (owner.Control)
            owner.Control->OnItemSelected();
        break;
    case Page::TEventKind::Key:
        if (owner.Control)
            owner.Control->OnCharacter(event.Code);
        break;
    case Page::TEventKind::Close:
        owner.Form->Close();
        break;
    case Page::TEventKind::Wake:
        break;
    }
}

void TNativeForm::OnActivated()
{
    // The handler runs on the first activation alone.
    if (RaiseActivate())
        setclass_mark_activated();
}

void Announce(std::u16string_view text)
{
    if (TNativeForm *main = TNativeForm::Main())
        setclass_announce(main->Element(), text.data(), Page::Length(text));
}
