// SPDX-License-Identifier: MIT
#ifndef NATIVECONTROL_H
#define NATIVECONTROL_H

// One row of the design as an element of the page, the one the window's markup
// holds for it: a radio group is its box with one radio button per item inside.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the control (TNativeControl): shown, hidden and focused; its text read and set;
//      the memo's lines appended in one piece and emptied; the radio group's item
//  [x] its click, a radio group's change of item and each character typed into an
//      edit, reported to the base (forms/NativeControlBase.h)

#include "NativeControlBase.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TNativeControl : public TNativeControlBase
{
public:
    TNativeControl(TNativeForm &form, const TControlDesign &design);

    void Show();
    void Hide();
    void SetFocus();
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    void EmptyMemo();
    void AppendLines(const std::vector<std::u16string> &lines);
    int ItemIndex() const;

    // The page lets an edit take what is typed itself, unless a key handler is there
    // to see each character first: the handler is the base's, the page is told.
    void OnKeyPress(std::function<void(char16_t &Key)> handler);

    int Element() const { return element; }
    // The events coming in, as the page records them: a button pressed, another
    // radio item selected, a character typed into the edit.
    void OnClicked() const { RaiseClick(); }
    void OnItemSelected() const { RaiseClick(); }
    void OnCharacter(char16_t character);

private:
    const int element;
};

#endif // NATIVECONTROL_H
