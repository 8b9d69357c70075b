// SPDX-License-Identifier: MIT
#ifndef NATIVEFORM_H
#define NATIVEFORM_H

// The stub port's form, where a new port's starts (Port.cpp says how).
// The tables' own port: a form is its controls, and a test raises each activation
// as a window system reports one, every time the window becomes active. What a
// screen reader is told is recorded, and what a test asks runs as it is told.

#include "NativeControl.h"
#include "NativeFormBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TNativeForm : public TNativeFormBase
{
public:
    explicit TNativeForm(const TFormDesign &design)
        : TNativeFormBase(design)
    {
        for (const TControlDesign &row : design.Controls)
            Adopt(std::make_unique<TNativeControl>(*this, row));
    }

    void Show() { OnActivated(); }
    void Close() {}

    void OnActivated() { RaiseActivate(); }

    static inline std::vector<std::u16string> Announced;
    static inline std::function<void()> WhileAnnouncing;
};

#endif // NATIVEFORM_H
