// SPDX-License-Identifier: MIT
#ifndef NATIVEFORM_H
#define NATIVEFORM_H

// The form built from its stored design as a top-level window of the Win32 API,
// each of its controls made a system control. What the driver, the Win32 tests,
// bench/ and tools/ look into.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the form (TNativeForm): shown, and closed, the main form's close ending the
//      event loop; each activation reported to the base (forms/NativeFormBase.h)
//  [x] the announcement of what the program wrote (Announce, in NativeForm.cpp)

#include "BaseWindow.h"
#include "NativeControl.h"
#include "NativeFormBase.h"

#include <string_view>
#include <vector>

// The form's top-level window with the controls of its design. It keeps track of
// the focus itself, as a dialog does: the focus goes to the first control in tab
// order at the first activation and comes back to where it was after a dialog, a
// minimise or a switch to another program.
class TNativeForm : public BaseWindow<TNativeForm>, public TNativeFormBase
{
public:
    explicit TNativeForm(const TFormDesign &design);
    ~TNativeForm();

    void Show();
    void Close();

    // What a screen reader is told of what the program wrote (Port.h's Announce).
    void Announce(std::u16string_view text);

    // The control a window belongs to, or null.
    TNativeControl *ControlOf(HWND part) const;
    using TNativeFormBase::ControlOf;

    // A window of one of its controls took the focus: it gets it back later.
    void RememberFocus(HWND control) { lastFocus = control; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HFONT Font(const TDesignFont &font);
    void CreateControls(const char *parentName, HWND parent);
    LRESULT OnActivated(WPARAM state);
    LRESULT FocusTaken();
    LRESULT DpiChanged(int dpi, const RECT &suggested);
    LRESULT Destroyed();
    void RestoreFocus();

    struct TFont
    {
        TDesignFont Design;
        HFONT Handle;
    };
    std::vector<TFont> fonts;
    HWND lastFocus = nullptr;
    HWND notice = nullptr; // the live region, of no size, that announcements are the text of
    bool liveRegionAsked = false; // marked as one at the first announcement, where the system can
    bool liveRegionMarked = false;
    bool destroying = false;
};

#endif // NATIVEFORM_H
