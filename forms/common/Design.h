// SPDX-License-Identifier: MIT
#ifndef DESIGN_H
#define DESIGN_H

// A window's stored design, and what follows from the design alone: the row for a
// name and kind, the order Tab visits the controls in, and where a radio group's
// items stand. Every window library builds from these, so that none works them out
// in a way of its own.

#include <span>
#include <string_view>
#include <vector>

enum class TControlKind { Label, Button, RadioGroup, Memo, Panel, Edit, StaticText };

struct TDesignFont
{
    int Height = -11; // in pixels at 96 dots per inch; negative as the design gives it
    bool Bold = false;
};

// One row of a stored design. Places are in the parent's client area, in the
// design's pixels at 96 dots per inch.
struct TControlDesign
{
    TControlKind Kind;
    const char *Name;
    const char *Parent; // the form's name, or the name of a panel
    int Left, Top, Width, Height;
    std::u16string_view Text; // caption, or the starting text of an edit or a memo
    TDesignFont Font;
    int TabOrder; // within the parent; -1 where the design gives none
    // What a screen reader says for a control whose visible text does not name it;
    // empty where the visible text does.
    std::u16string_view SpokenName = {};
    bool Visible = true;
    std::span<const std::u16string_view> Items = {}; // a radio group's, by index
    int Columns = 1;
};

struct TFormDesign
{
    const char *Name;
    std::u16string_view Caption;
    int Left, Top, Width, Height; // the outer frame, as the window system places a window
    std::u16string_view FontName;
    TDesignFont Font;
    std::span<const TControlDesign> Controls;
};

// What every window library takes alike, whatever the design: the faces a window falls
// back on, in order, where the design's own is missing (faces of the same widths); the
// most characters a single-line edit takes, as the designed platform limits one; and
// how far in from a radio group's frame its items and its caption start, in the
// design's pixels.
inline constexpr std::u16string_view FallbackFaces[] = {u"Liberation Sans", u"Arial", u"Arimo"};
inline constexpr int EditLimit = 32767;
inline constexpr int RadioSideInset = 8;

// Whether a control's font is its own rather than the window's: only its size and its
// weight can be, the face stays the window's.
bool HasOwnFont(const TFormDesign &design, const TControlDesign &row);

// The row with that name and kind. A name the design lacks, or a row of another
// kind, stops the program at once: a rename never leaves a control silently unbound.
const TControlDesign &DesignRow(const TFormDesign &design, const char *name, TControlKind kind);

// Whether the row stands in the form itself rather than in a panel.
bool OnForm(const TFormDesign &design, const TControlDesign &row);

// The rows whose parent is `parent`, by their tab order; those the design gives none
// come last, in the design's order.
std::vector<const TControlDesign *> ChildrenInTabOrder(const TFormDesign &design,
                                                       const char *parent);

// Whether the focus stops at a control of this kind.
bool TakesFocus(TControlKind kind);

// The controls Tab visits, in its order: each parent's by their tab order, a panel's
// where the panel stands in its parent's.
std::vector<const TControlDesign *> TabOrder(const TFormDesign &design);

// A box in a parent's client area, or in a radio group's.
struct TBox
{
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const TBox &, const TBox &) = default;
};

// Where a radio group's item stands: the items fill the first column from the top,
// then the next.
struct TItemCell
{
    int Column = 0, Row = 0;
    friend bool operator==(const TItemCell &, const TItemCell &) = default;
};

int RadioColumns(const TControlDesign &group); // at least one
int RadioRows(const TControlDesign &group); // the items of the fullest column, at least one
TItemCell RadioItemCell(const TControlDesign &group, int index);

// The item's box, where the items share `inside`, the group's room below its
// caption: each column as wide as the inside's width shares out, each row as high
// as its height does.
TBox RadioItemBox(const TControlDesign &group, int index, const TBox &inside);

// A group's inside at the design's pixels, where a window library draws the group at
// them: RadioSideInset in from each side, below a caption line, each row at least as
// high as a line.
TBox DesignedRadioInside(const TControlDesign &group);
// An item's box there: at the top of its cell, a line high, a pixel short of the
// cell's width, so that the columns stand apart.
TBox DesignedRadioItemBox(const TControlDesign &group, int index);

#endif // DESIGN_H
