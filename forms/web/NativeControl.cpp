// SPDX-License-Identifier: MIT
// What each kind of control does on the page: its text, showing and hiding, the
// focus, a memo's lines, a radio group's selected item, an edit's key handler.
#include "NativeForm.h"

TNativeControl::TNativeControl(const TControlDesign &design, int element)
    : Design(design)
    , Element(element)
{
}

void TNativeControl::Show()
{
    Page::SetVisible(Element, true);
}

void TNativeControl::Hide()
{
    Page::SetVisible(Element, false);
}

void TNativeControl::SetFocus()
{
    Page::Focus(Element);
}

std::u16string TNativeControl::Text() const
{
    return Page::Text(Element);
}

void TNativeControl::SetText(std::u16string_view text)
{
    Page::SetText(Element, text);
}

void TNativeControl::Clear()
{
    pendingLines.clear();
    linesPending = false;
    Page::SetText(Element, {});
}

void TNativeControl::Append(std::u16string_view line)
{
    // Lines are written in one piece once the handler is done.
    if (linesPending)
        pendingLines += u'\n';
    pendingLines += line;
    linesPending = true;
}

void TNativeControl::FlushLines()
{
    if (!linesPending)
        return;
    Page::AppendLines(Element, pendingLines);
    pendingLines.clear();
    linesPending = false;
}

int TNativeControl::ItemIndex() const
{
    return Page::ItemIndex(Element);
}

void TNativeControl::OnKeyPress(std::function<void(char16_t &Key)> handler)
{
    keyPress = std::move(handler);
    Page::SetKeyHook(Element);
}

void TNativeControl::TakeCharacter(TNativeForm &form, char16_t character)
{
    if (keyPress)
        form.Dispatch([this, &character] { keyPress(character); });
    // Control characters, Enter's 13 among them, are never text.
    if (character >= 32)
        Page::InsertCharacter(Element, character);
}
