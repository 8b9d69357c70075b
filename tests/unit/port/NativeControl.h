// SPDX-License-Identifier: MIT
#ifndef NATIVECONTROL_H
#define NATIVECONTROL_H

// The stub port's control, where a new port's starts (Port.cpp says how).
// The tables' own port: a control is its text and its memo's lines, and a test
// raises its click and an edit's key press as a toolkit reports them.

#include "NativeControlBase.h"

#include <string>
#include <string_view>
#include <vector>

class TNativeControl : public TNativeControlBase
{
public:
    TNativeControl(TNativeForm &form, const TControlDesign &design)
        : TNativeControlBase(form, design)
        , text(design.Text)
    {
    }

    void Show() {}
    void Hide() {}
    void SetFocus() {}
    std::u16string Text() const { return text; }
    void SetText(std::u16string_view newText) { text = newText; }
    void EmptyMemo() { Lines.clear(); }
    void AppendLines(const std::vector<std::u16string> &lines) { Lines.insert(Lines.end(), lines.begin(), lines.end()); }
    int ItemIndex() const { return -1; }

    void OnClicked() const { RaiseClick(); }
    void OnCharacter(char16_t &key) const { RaiseKeyPress(key); }

    std::vector<std::u16string> Lines; // a memo's, as written

private:
    std::u16string text;
};

#endif // NATIVECONTROL_H
