// SPDX-License-Identifier: MIT
#ifndef NATIVECONTROLBASE_H
#define NATIVECONTROLBASE_H

// What every port's control does alike, written once: its row of the design, its
// form, its handlers and how they run, and a memo's lines not yet written. A port's
// TNativeControl derives from it and adds only what its toolkit does: for a memo,
// AppendLines (the lines at its end, in one piece) and EmptyMemo.

#include "Design.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TNativeForm;

class TNativeControlBase
{
public:
    TNativeControlBase(const TNativeControlBase &) = delete;
    TNativeControlBase &operator=(const TNativeControlBase &) = delete;

    const TControlDesign &Design() const { return design; }
    TNativeForm &Form() const { return form; }

    // A button's click, or a radio group's change to another item.
    void OnClick(std::function<void()> handler) { onClick = std::move(handler); }
    // Each character typed into an edit, before the edit takes it.
    void OnKeyPress(std::function<void(char16_t &Key)> handler) { onKeyPress = std::move(handler); }

    // A memo's line, and a screen reader told of it. Appended by a handler, it is
    // written with the others once the handler is done (or a dialog opens), and told
    // after them (TNativeFormBase::Settle): the toolkits lay a memo out again at every
    // insertion. Outside a handler it is written and told at once.
    void Append(std::u16string_view line);
    // A memo's lines removed, those not yet written too.
    void Clear();
    // A memo's lines not yet written, in one piece; nothing for any other kind.
    void WritePendingLines();

protected:
    TNativeControlBase(TNativeForm &form, const TControlDesign &design)
        : form(form)
        , design(design)
    {
    }
    ~TNativeControlBase() = default;

    // What the port calls when its toolkit reports the event (from its OnClicked,
    // OnItemSelected, OnCharacter): the handler runs through the form's Dispatch,
    // and the character is what the handler left of it.
    void RaiseClick() const;
    void RaiseKeyPress(char16_t &key) const;

private:
    TNativeForm &form;
    const TControlDesign &design;
    std::function<void()> onClick;
    std::function<void(char16_t &Key)> onKeyPress;
    std::vector<std::u16string> pendingLines;
};

#endif // NATIVECONTROLBASE_H
