// SPDX-License-Identifier: MIT
#ifndef NATIVEDIALOG_H
#define NATIVEDIALOG_H

// The information dialog and the error box, as a box over the whole page.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the dialog (TNativeDialog): the information dialog and the error box with its
//      stop icon, shown centred until closed; its room and the width of a text in
//      its font, which the error box's text is fitted to

#include "Port.h"

#include <string_view>

class TNativeDialog
{
public:
    explicit TNativeDialog(TDialogKind kind);

    // The widest run without a space it shows whole: the box wraps only between
    // words, and is kept to a third of the page.
    int Room() const;
    int TextWidth(std::u16string_view run) const;
    // Modal to the whole page, centred in it, the focus on its one button and back
    // where it was once it closes.
    void ExecCentred(std::u16string_view caption, std::u16string_view text);

private:
    bool stopIcon;
};

#endif // NATIVEDIALOG_H
