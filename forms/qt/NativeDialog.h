// SPDX-License-Identifier: MIT
#ifndef NATIVEDIALOG_H
#define NATIVEDIALOG_H

// The information dialog and the error box, as a Qt message box.
//
// Implemented (the port's contract, forms/Port.h, checked in forms/Forms.cpp):
//  [x] the dialog (TNativeDialog): the information dialog and the error box with its
//      stop icon, shown centred until closed; its room and the width of a text in
//      its font, which the error box's text is fitted to

#include "Port.h"

#include <memory>
#include <string_view>

class TQtMessageBox;

class TNativeDialog
{
public:
    explicit TNativeDialog(TDialogKind kind);
    ~TNativeDialog();
    TNativeDialog(const TNativeDialog &) = delete;
    TNativeDialog &operator=(const TNativeDialog &) = delete;

    // The widest run without a space it shows whole: the box wraps only between
    // words, and caps its width by the screen's.
    int Room() const;
    int TextWidth(std::u16string_view run) const;
    // Modal, centred on the screen that holds the main window; the focus then
    // returns where it was.
    void ExecCentred(std::u16string_view caption, std::u16string_view text);

private:
    std::unique_ptr<TQtMessageBox> box;
};

#endif // NATIVEDIALOG_H
