// SPDX-License-Identifier: MIT
#ifndef NATIVEDIALOG_H
#define NATIVEDIALOG_H

// The information dialog and the error box, as a dialog of the port's own.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the dialog (TNativeDialog): the information dialog and the error box with its
//      stop icon, shown centred until closed; its room and the width of a text in
//      its font, which the error box's text is fitted to

#include "Port.h"

#include <string_view>
#include <windows.h>

// The information dialog and the error box: one dialog of our own, made in memory,
// in the system's font for messages, with the stop icon for an error.
class TNativeDialog
{
public:
    explicit TNativeDialog(TDialogKind kind);
    ~TNativeDialog();
    TNativeDialog(const TNativeDialog &) = delete;
    TNativeDialog &operator=(const TNativeDialog &) = delete;

    // The widest run without a space it shows on one line: it wraps its text at
    // spaces, no wider than half the screen it opens on.
    int Room() const;
    int TextWidth(std::u16string_view run) const;
    // Modal to the main form, centred on the screen, with one "OK".
    void ExecCentred(std::u16string_view caption, std::u16string_view text);

private:
    bool stopIcon;
    HWND owner;
    bool ownerClosed;
    HFONT font;
};

// The common controls' LoadIconWithScaleDown (Windows Vista on), which draws a system
// icon at the size asked for from its largest image; null on older Windows. Alone
// in its file (ScaledIcon.cpp), so that a test program can link an older Windows in
// its place.
using TLoadIconWithScaleDown = HRESULT(WINAPI *)(HINSTANCE, PCWSTR, int, int, HICON *);
TLoadIconWithScaleDown SystemLoadIconWithScaleDown();

// The system's stop icon, `size` pixels square, for the caller to destroy: drawn at
// that size where the system can, else its image nearest that size, stretched.
HICON StopIcon(int size);

#endif // NATIVEDIALOG_H
