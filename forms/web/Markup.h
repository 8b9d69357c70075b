// SPDX-License-Identifier: MIT
#ifndef MARKUP_H
#define MARKUP_H

// A window of the page as markup, made from its stored design alone: the elements
// with their roles and names, and the style that places them, the phone's column
// order among it. The build writes the main window's into the page, so that the
// window stands before the program has come; the program takes those elements over,
// and makes a window the page lacks from the same markup.

#include "Design.h"

#include <string>

namespace Markup {

// What the page's script calls a control of that kind.
const char *KindName(TControlKind kind);

// The element ids, the window's and each control's, which the page's script finds
// them by.
std::string WindowId(const TFormDesign &design);
std::string ControlId(const TFormDesign &design, const TControlDesign &row);

// The window's elements. A window the build writes stands shown; one the program
// makes stands hidden until it shows it.
std::string WindowMarkup(const TFormDesign &design, bool shown);
// The rules that place the window and its controls, in the design's pixels and
// fonts, and order them in one column on a narrow screen.
std::string WindowStyle(const TFormDesign &design);

// The design's face and those of the same widths after it, as a style names them.
std::u16string Faces(const TFormDesign &design);
// Below this width the window would not fit at its place: the page lays it out for
// the screen.
int NarrowWidth(const TFormDesign &design);

} // namespace Markup

// A window of that design on the page where the page lacks the one the build
// writes into it, hidden until the program shows it (NativeForm.cpp).
void MakeMissingWindow(const TFormDesign &design);

#endif // MARKUP_H
