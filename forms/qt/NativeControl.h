// SPDX-License-Identifier: MIT
#ifndef NATIVECONTROL_H
#define NATIVECONTROL_H

// One row of the design made into a Qt widget: a radio group is its group box with
// one radio button per item inside.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the control (TNativeControl): shown, hidden and focused; its text read and set;
//      the memo's lines appended in one piece and emptied; the radio group's item
//  [x] its click, a radio group's change of item and each character typed into an
//      edit, reported to the base (forms/NativeControlBase.h)

#include "NativeControlBase.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;
class QRadioButton;

class TNativeControl : public TNativeControlBase
{
public:
    TNativeControl(TNativeForm &form, const TControlDesign &design, QWidget *parent);
    ~TNativeControl();

    void Show();
    void Hide();
    void SetFocus();
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    void EmptyMemo();
    void AppendLines(const std::vector<std::u16string> &lines);
    int ItemIndex() const;

    QWidget *Widget() const { return widget; }
    // A radio group's item button.
    QRadioButton *Item(int index) const;

private:
    QWidget *MakeWidget(QWidget *parent);
    // Wires the widget's signals and key events to the events below, as Qt reports them.
    void ListenForClicks();
    void ListenForKeys();
    void ChooseByArrowKeys();

    // The events coming in: a button pressed, another radio item selected, a key
    // down on the edit (true where the edit is kept from taking it), each character
    // that key types.
    void OnClicked();
    void OnItemSelected();
    bool OnKeyDown(const QKeyEvent &key);
    void OnCharacter(char16_t &character);

    QPointer<QWidget> widget;
};

#endif // NATIVECONTROL_H
