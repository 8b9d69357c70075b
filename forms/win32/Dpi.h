// SPDX-License-Identifier: MIT
#ifndef DPI_H
#define DPI_H

// The design is laid out at 96 dots per inch. The program is aware of the system's
// DPI (its manifest says so), so that Windows draws its text sharp instead of
// stretching a 96 DPI bitmap; the places, sizes and fonts scale by DPI / 96 here.
int ScreenDpi();
int Scaled(int designPixels);
int Unscaled(int screenPixels);

#endif // DPI_H
