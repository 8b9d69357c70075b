// SPDX-License-Identifier: MIT
// What each kind of control is on the page: its element, its texts, a memo's lines,
// a radio group's items, and the clicks and characters that reach the handlers.
#include "NativeControl.h"

#include "NativeForm.h"
#include "Page.h"

#include <cstdlib>
#include <vector>

namespace {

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

// Texts one a line, as the page takes a radio group's items and a memo's lines.
template<class Texts> std::u16string OneALine(const Texts &texts)
{
    std::u16string lines;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            lines += u'\n';
        lines += texts[i];
    }
    return lines;
}

// Where each of a radio group's items stands in it.
std::vector<TBox> ItemBoxes(const TControlDesign &row)
{
    std::vector<TBox> boxes;
    for (int i = 0; i < static_cast<int>(row.Items.size()); ++i)
        boxes.push_back(DesignedRadioItemBox(row, i));
    return boxes;
}

int MakeElement(const TFormDesign &form, const TControlDesign &row, int parent)
{
    // Only the size and the weight are a control's own; the face stays the window's.
    const bool ownFont = row.Font.Height != form.Font.Height || row.Font.Bold != form.Font.Bold;
    return Page::MakeControl(KindName(row.Kind), parent, row.Left, row.Top, row.Width, row.Height,
                             row.Text, ownFont ? std::abs(row.Font.Height) : 0,
                             ownFont ? row.Font.Bold : form.Font.Bold, row.SpokenName, row.Visible,
                             OneALine(row.Items), ItemBoxes(row));
}

} // namespace

TNativeControl::TNativeControl(TNativeForm &form, const TControlDesign &design, int parent)
    : TNativeControlBase(form, design)
    , element(MakeElement(form.Design(), design, parent))
{
}

void TNativeControl::Show()
{
    Page::SetVisible(element, true);
}

void TNativeControl::Hide()
{
    Page::SetVisible(element, false);
}

void TNativeControl::SetFocus()
{
    Page::Focus(element);
}

std::u16string TNativeControl::Text() const
{
    return Page::Text(element);
}

void TNativeControl::SetText(std::u16string_view text)
{
    Page::SetText(element, text);
}

void TNativeControl::EmptyMemo()
{
    Page::SetText(element, {});
}

void TNativeControl::AppendLines(const std::vector<std::u16string> &lines)
{
    // In one piece, so that the memo is laid out once.
    Page::AppendLines(element, OneALine(lines));
}

int TNativeControl::ItemIndex() const
{
    return Page::ItemIndex(element);
}

void TNativeControl::OnKeyPress(std::function<void(char16_t &Key)> handler)
{
    TNativeControlBase::OnKeyPress(std::move(handler));
    Page::SetKeyHook(element);
}

void TNativeControl::Handle(const Page::TEvent &event)
{
    switch (event.Kind) {
    case Page::TEventKind::Click:
    case Page::TEventKind::Select:
        Clicked();
        break;
    case Page::TEventKind::Key:
        TakeCharacter(event.Code);
        break;
    case Page::TEventKind::Wake:
    case Page::TEventKind::Activate:
    case Page::TEventKind::Close:
        break;
    }
}

void TNativeControl::TakeCharacter(char16_t character)
{
    KeyPressed(character);
    // Control characters, Enter's 13 among them, are never text.
    if (character >= 32)
        Page::InsertCharacter(element, character);
}
