// SPDX-License-Identifier: MIT
#ifndef NATIVEFORM_H
#define NATIVEFORM_H

// The form built from its stored design as a Qt window, each of its controls made a
// widget. What the driver, the Qt tests, bench/ and tools/ look into.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the form (TNativeForm): shown, and closed, the main form's close ending the
//      event loop; each activation reported to the base (forms/NativeFormBase.h)
//  [x] the announcement of what the program wrote (Announce, in NativeForm.cpp)

#include "NativeControl.h"
#include "NativeFormBase.h"

#include <QString>
class TQtNotice;
#include <QWidget>

#include <string_view>

// The base comes first, so that the controls outlive the widgets, which go with the
// window.
class TNativeForm : public TNativeFormBase, public QWidget
{
public:
    explicit TNativeForm(const TFormDesign &design);
    ~TNativeForm() override;

    void Show();
    void Close();

    // What a screen reader is told of what the program wrote (Port.h's Announce).
    void Announce(const QString &text);

    // The control a widget belongs to, or null.
    TNativeControl *ControlOf(const QWidget *widget) const;
    using TNativeFormBase::ControlOf;

private:
    // Wires the window's activations to OnActivated, as Qt reports them.
    void ListenForActivation();
    void OnActivated();

    TQtNotice *notice;
};

inline QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
}

#endif // NATIVEFORM_H
