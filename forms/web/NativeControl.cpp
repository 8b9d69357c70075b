// SPDX-License-Identifier: MIT
// What each kind of control is on the page: its element, its texts, a memo's lines,
// a radio group's items, and the clicks and characters that reach the handlers.
#include "NativeControl.h"

#include "Markup.h"
#include "NativeForm.h"
#include "Page.h"

#include <vector>

namespace {

// Texts one a line, as the page takes a memo's lines.
std::u16string OneALine(const std::vector<std::u16string> &texts)
{
    std::u16string lines;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            lines += u'\n';
        lines += texts[i];
    }
    return lines;
}

int TakeElement(const TNativeForm &form, const TControlDesign &row)
{
    return setclass_take_control(form.Element(), Markup::ControlId(form.Design(), row).c_str(),
                                 Markup::KindName(row.Kind));
}

} // namespace

TNativeControl::TNativeControl(TNativeForm &form, const TControlDesign &design)
    : TNativeControlBase(form, design)
    , element(TakeElement(form, design))
{
}

void TNativeControl::Show()
{
    setclass_set_visible(element, true);
}

void TNativeControl::Hide()
{
    setclass_set_visible(element, false);
}

void TNativeControl::SetFocus()
{
    setclass_focus(element);
}

std::u16string TNativeControl::Text() const
{
    return Page::TakeText(setclass_text(element));
}

void TNativeControl::SetText(std::u16string_view text)
{
    setclass_set_text(element, text.data(), Page::Length(text));
}

void TNativeControl::EmptyMemo()
{
    setclass_set_text(element, nullptr, 0);
}

void TNativeControl::AppendLines(const std::vector<std::u16string> &lines)
{
    // In one piece, so that the memo is laid out once.
    const std::u16string text = OneALine(lines);
    setclass_append_lines(element, text.data(), Page::Length(text));
}

int TNativeControl::ItemIndex() const
{
    return setclass_item_index(element);
}

void TNativeControl::OnKeyPress(std::function<void(char16_t &Key)> handler)
{
    TNativeControlBase::OnKeyPress(std::move(handler));
    setclass_set_key_hook(element);
}

void TNativeControl::OnCharacter(char16_t character)
{
    RaiseKeyPress(character);
    // Control characters, Enter's 13 among them, are never text.
    if (character >= 32)
        setclass_insert_character(element, character);
}
