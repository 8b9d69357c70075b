// SPDX-License-Identifier: MIT
#ifndef NATIVEFORM_H
#define NATIVEFORM_H

// The form built from its stored design as a window of the page, each of its
// controls made an element. What the test driver looks into.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the form (TNativeForm): shown, and closed, the main form's close ending the
//      event loop; each activation reported to the base (forms/NativeFormBase.h)
//  [x] the announcement of what the program wrote (Announce, in NativeForm.cpp)

#include "NativeControl.h"
#include "NativeFormBase.h"

namespace Page {
struct TEvent;
}

class TNativeForm : public TNativeFormBase
{
public:
    explicit TNativeForm(const TFormDesign &design);
    ~TNativeForm();

    void Show();
    void Close();
    bool Closed() const { return closed; }

    int Element() const { return element; }
    // The control an element of the page belongs to, or null.
    TNativeControl *ControlOf(int element) const;
    using TNativeFormBase::ControlOf;

    // One event of the page, handed to the window or the control whose element it
    // came from, looked up by the element's number.
    static void DeliverEvent(const Page::TEvent &event);

private:
    // The event coming in: the page tells every activation.
    void OnActivated();

    const int element;
    bool closed = false;
};

#endif // NATIVEFORM_H
