// SPDX-License-Identifier: MIT
#ifndef CONTAINERWINDOW_H
#define CONTAINERWINDOW_H

// The panel's and the radio group's window.

#include "BaseWindow.h"

// The window that holds other controls: a panel, with its raised one-pixel bevel,
// or a radio group's group box and items. The dialog keys walk into it
// (WS_EX_CONTROLPARENT); its children's notifications go to their controls.
class TContainerWindow : public BaseWindow<TContainerWindow>
{
public:
    TContainerWindow(HWND parent, int x, int y, int width, int height, bool bevel);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT Paint();
    LRESULT PrintClient(HDC dc);
    LRESULT FaceColour(HDC dc);

    bool bevel;
};

#endif // CONTAINERWINDOW_H
