// SPDX-License-Identifier: MIT
#ifndef DRIVERTYPES_H
#define DRIVERTYPES_H

// What the test driver's API (FormDriver.h) and the primitives each port gives it
// (DriverPort.h) both speak of: a place, a way to paste, a text as it stands on
// screen, a dialog as it was read. Here, below both, so that the port's side never
// includes the driver's API above it.

#include <string>
#include <vector>

struct TRect
{
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const TRect &, const TRect &) = default;
};

// The ways a user pastes into an edit.
enum class TPasteBy {
    CtrlV,
    ShiftInsert,
    ContextMenu, // a right-click on the edit, then the menu's paste command
};

// A text as it stands on screen: its extent in the font its control really draws
// it with, and the room the control gives it, both in the screen's pixels.
struct TTextPlace
{
    std::u16string Text;
    int Width = 0, Height = 0; // a line for each of its lines, wrapped only where the control wraps
    int RoomWidth = 0, RoomHeight = 0; // the client area, less what the control draws around it
    bool Bold = false; // the weight of the font it is drawn in
    bool Whole() const { return Width <= RoomWidth && Height <= RoomHeight; }
};

struct TDialog
{
    std::u16string Caption;
    std::u16string Text;
    bool StopIcon = false; // the error box's; the information dialog has no icon
    std::vector<std::u16string> Buttons;
    bool Modal = false;
    TRect Frame; // the dialog's outer frame on the screen
    TRect Screen; // the screen it stands on
    std::vector<TTextPlace> Places; // its text's, then each button's
};

#endif // DRIVERTYPES_H
