// SPDX-License-Identifier: MIT
#ifndef NATIVEFORM_H
#define NATIVEFORM_H

// The stub port's form, where a new port's starts (Port.cpp says how).
// The tables' own port: a form is its controls, and a test raises each activation
// as a window system reports one, every time the window becomes active.

#include "NativeControl.h"
#include "NativeFormBase.h"

#include <memory>

class TNativeForm : public TNativeFormBase
{
public:
    explicit TNativeForm(const TFormDesign &design)
        : TNativeFormBase(design)
    {
        for (const TControlDesign &row : design.Controls)
            Adopt(std::make_unique<TNativeControl>(*this, row));
    }

    void Show() { BecomeActive(); }
    void Close() {}

    void BecomeActive() { RaiseActivate(); }
};

#endif // NATIVEFORM_H
