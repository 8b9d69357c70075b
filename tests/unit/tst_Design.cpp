// SPDX-License-Identifier: MIT
// What follows from a stored design alone, without any window library: the row for
// a name and kind, the order Tab visits the controls in, and where a radio group's
// items stand.
#include "Design.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

namespace {

using enum TControlKind;

std::vector<std::string> Names(const std::vector<const TControlDesign *> &rows)
{
    std::vector<std::string> names;
    for (const TControlDesign *row : rows)
        names.emplace_back(row->Name);
    return names;
}

// A window of two panels, one inside the other, with the tab orders out of the
// design's order, gaps and ties among them, and controls that take no focus.
// clang-format off
constexpr TControlDesign Nested[]{
    {Label, "Caption", "Window", 0, 0, 10, 10, u"a", {}, -1},
    {Button, "Last", "Window", 0, 0, 10, 10, u"b", {}, 9},
    {Panel, "Outer", "Window", 0, 0, 10, 10, u"", {}, 2},
    {Edit, "First", "Window", 0, 0, 10, 10, u"", {}, 0},
    {Button, "Inner2", "Inner", 0, 0, 10, 10, u"c", {}, 1},
    {Panel, "Inner", "Outer", 0, 0, 10, 10, u"", {}, 1},
    {StaticText, "Echo", "Outer", 0, 0, 10, 10, u"e", {}, 0},
    {Edit, "Outer3", "Outer", 0, 0, 10, 10, u"", {}, 3},
    {Button, "Inner1", "Inner", 0, 0, 10, 10, u"d", {}, 0},
    {Memo, "Tied1", "Window", 0, 0, 10, 10, u"", {}, 5},
    {RadioGroup, "Tied2", "Window", 0, 0, 10, 10, u"", {}, 5},
    {Edit, "Untabbed", "Outer", 0, 0, 10, 10, u"", {}, -1},
};
// clang-format on
constexpr TFormDesign NestedDesign{"Window", u"", 0, 0, 100, 100, u"", {}, Nested};

} // namespace

TEST_CASE("the row for a name is the one of that name and kind")
{
    CHECK(&DesignRow(NestedDesign, "Outer3", Edit) == &Nested[7]);
    CHECK(&DesignRow(NestedDesign, "Inner", Panel) == &Nested[5]);
    // Two rows of one name: the kind tells them apart.
    static constexpr TControlDesign Twins[]{
        {Label, "Twin", "Window", 0, 0, 10, 10, u"", {}, -1},
        {Edit, "Twin", "Window", 0, 0, 10, 10, u"", {}, 0},
    };
    static constexpr TFormDesign TwinsDesign{"Window", u"", 0, 0, 100, 100, u"", {}, Twins};
    CHECK(&DesignRow(TwinsDesign, "Twin", Edit) == &Twins[1]);
    CHECK(&DesignRow(TwinsDesign, "Twin", Label) == &Twins[0]);
    // A name that begins another's, the longer one first: each finds its own row.
    static constexpr TControlDesign Prefixed[]{
        {Button, "Button10", "Window", 0, 0, 10, 10, u"", {}, 0},
        {Button, "Button1", "Window", 0, 0, 10, 10, u"", {}, 1},
        {Button, "Button", "Window", 0, 0, 10, 10, u"", {}, 2},
    };
    static constexpr TFormDesign PrefixedDesign{"Window", u"", 0, 0, 100, 100, u"", {}, Prefixed};
    CHECK(&DesignRow(PrefixedDesign, "Button1", Button) == &Prefixed[1]);
    CHECK(&DesignRow(PrefixedDesign, "Button", Button) == &Prefixed[2]);
    CHECK(&DesignRow(PrefixedDesign, "Button10", Button) == &Prefixed[0]);
    CHECK(OnForm(NestedDesign, Nested[1]));
    CHECK_FALSE(OnForm(NestedDesign, Nested[4]));
}

TEST_CASE("a parent's children come by their tab order, those without one last")
{
    struct Row
    {
        const char *what;
        const char *parent;
        std::vector<std::string> children;
    };
    const Row rows[] = {
        {"the window's, ties in the design's order", "Window", {"First", "Outer", "Tied1", "Tied2", "Last", "Caption"}},
        {"a panel's, the untabbed after the tabbed", "Outer", {"Echo", "Inner", "Outer3", "Untabbed"}},
        {"a panel inside a panel", "Inner", {"Inner1", "Inner2"}},
        {"a parent with no children", "First", {}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(Names(ChildrenInTabOrder(NestedDesign, row.parent)) == row.children);
        }
    }
}

TEST_CASE("many ties keep the design's order, as few do")
{
    // Enough rows that a sort which is not stable would reorder them.
    static constexpr const char *Names40[]{
        "c00", "c01", "c02", "c03", "c04", "c05", "c06", "c07", "c08", "c09", "c10", "c11", "c12", "c13",
        "c14", "c15", "c16", "c17", "c18", "c19", "c20", "c21", "c22", "c23", "c24", "c25", "c26", "c27",
        "c28", "c29", "c30", "c31", "c32", "c33", "c34", "c35", "c36", "c37", "c38", "c39"};
    std::vector<TControlDesign> rows;
    std::vector<std::string> expected[2];
    for (int i = 0; i < 40; ++i) {
        const int order = i % 2; // every other row first
        rows.push_back({Button, Names40[i], "Window", 0, 0, 10, 10, u"", {}, order});
        expected[order].push_back(Names40[i]);
    }
    const TFormDesign design{"Window", u"", 0, 0, 100, 100, u"", {}, rows};
    std::vector<std::string> order = expected[0];
    order.insert(order.end(), expected[1].begin(), expected[1].end());
    CHECK(Names(ChildrenInTabOrder(design, "Window")) == order);
    CHECK(Names(TabOrder(design)) == order);
}

TEST_CASE("Tab visits each parent's controls in order, a panel's where the panel stands")
{
    CHECK(Names(TabOrder(NestedDesign))
          == std::vector<std::string>{"First", "Inner1", "Inner2", "Outer3", "Tied1", "Tied2", "Last"});
}

TEST_CASE("the focus stops at buttons, radio groups, memos and edits only")
{
    const struct
    {
        TControlKind kind;
        bool takesFocus;
    } rows[]{
        {Label, false}, {Button, true}, {RadioGroup, true}, {Memo, true},
        {Panel, false}, {Edit, true},   {StaticText, false},
    };
    for (const auto &row : rows) {
        CAPTURE(static_cast<int>(row.kind));
        CHECK(TakesFocus(row.kind) == row.takesFocus);
    }
}

TEST_CASE("the program's own window: Tab visits Edit3 before Edit1, the panel's fields where it stands")
{
    // clang-format off
    static constexpr TControlDesign Form1[]{
        {Button, "Button1", "Form1", 44, 304, 75, 25, u"", {}, 0},
        {Button, "Button2", "Form1", 244, 304, 75, 25, u"", {}, 1},
        {Button, "Button3", "Form1", 140, 304, 75, 25, u"", {}, 2},
        {RadioGroup, "RadioGroup1", "Form1", 36, 8, 269, 41, u"", {}, 3},
        {Memo, "Memo1", "Form1", 344, 32, 241, 305, u"", {}, 4},
        {Panel, "Panel2", "Form1", 16, 64, 297, 217, u"", {}, 5},
        {Panel, "Panel1", "Panel2", 8, 8, 281, 97, u"", {}, 0},
        {Label, "Label3", "Panel1", 24, 32, 40, 13, u"", {}, -1},
        {Edit, "Edit3", "Panel1", 208, 32, 49, 21, u"", {}, 0},
        {Edit, "Edit1", "Panel1", 80, 32, 49, 21, u"", {}, 1},
        {Button, "Button4", "Panel1", 88, 64, 137, 25, u"", {}, 2},
        {Edit, "Edit4", "Panel2", 176, 128, 49, 21, u"", {}, 1},
        {Edit, "Edit6", "Panel2", 176, 176, 49, 21, u"", {}, 2},
        {StaticText, "StaticText1", "Panel2", 240, 128, 14, 17, u"", {}, 3},
        {Button, "Button5", "Panel2", 8, 128, 145, 25, u"", {}, 5},
        {Button, "Button6", "Panel2", 8, 176, 153, 25, u"", {}, 6},
    };
    // clang-format on
    static constexpr TFormDesign design{"Form1", u"", 85, 95, 615, 381, u"", {}, Form1};
    CHECK(Names(TabOrder(design))
          == std::vector<std::string>{"Button1", "Button2", "Button3", "RadioGroup1", "Memo1", "Edit3",
                                      "Edit1", "Button4", "Edit4", "Edit6", "Button5", "Button6"});
}

namespace {

constexpr std::u16string_view Five[]{u"0", u"1", u"2", u"3", u"4"};

TControlDesign Group(int items, int columns, int width = 269, int height = 41)
{
    return {RadioGroup, "Group", "Window", 0, 0, width, height, u"", {}, 0, {}, true,
            std::span<const std::u16string_view>(Five, static_cast<std::size_t>(items)), columns};
}

} // namespace

TEST_CASE("a radio group's items fill the first column from the top, then the next")
{
    struct Row
    {
        const char *what;
        int items, columns;
        int rows;
        std::vector<TItemCell> cells;
    };
    const Row rows[] = {
        {"one item in one column", 1, 1, 1, {{0, 0}}},
        {"two items in one column", 2, 1, 2, {{0, 0}, {0, 1}}},
        {"two items in two columns, side by side", 2, 2, 1, {{0, 0}, {1, 0}}},
        {"three items in two columns: two, then one", 3, 2, 2, {{0, 0}, {0, 1}, {1, 0}}},
        {"three items in three columns", 3, 3, 1, {{0, 0}, {1, 0}, {2, 0}}},
        {"five items in two columns: three, then two", 5, 2, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        {"five items in three columns: two, two, one", 5, 3, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {"one item in three columns", 1, 3, 1, {{0, 0}}},
        {"no columns given counts as one", 2, 0, 2, {{0, 0}, {0, 1}}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            const TControlDesign group = Group(row.items, row.columns);
            CHECK(RadioRows(group) == row.rows);
            std::vector<TItemCell> cells;
            for (int i = 0; i < row.items; ++i)
                cells.push_back(RadioItemCell(group, i));
            CHECK(cells == row.cells);
        }
    }
}

TEST_CASE("each column is as wide as the inside shares out, each row as high")
{
    struct Row
    {
        const char *what;
        int items, columns;
        TBox inside;
        std::vector<TBox> boxes;
    };
    const Row rows[] = {
        {"two in two columns", 2, 2, {8, 17, 253, 17}, {{8, 17, 126, 17}, {134, 17, 126, 17}}},
        {"three in two columns", 3, 2, {8, 17, 200, 40}, {{8, 17, 100, 20}, {8, 37, 100, 20}, {108, 17, 100, 20}}},
        {"five in three columns", 5, 3, {0, 0, 90, 20},
         {{0, 0, 30, 10}, {0, 10, 30, 10}, {30, 0, 30, 10}, {30, 10, 30, 10}, {60, 0, 30, 10}}},
        {"one in one column", 1, 1, {12, 25, 240, 19}, {{12, 25, 240, 19}}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            const TControlDesign group = Group(row.items, row.columns);
            std::vector<TBox> boxes;
            for (int i = 0; i < row.items; ++i)
                boxes.push_back(RadioItemBox(group, i, row.inside));
            CHECK(boxes == row.boxes);
        }
    }
}

TEST_CASE("at the design's pixels the inside is 8 in from the sides, below a line of 17")
{
    struct Row
    {
        const char *what;
        TControlDesign group;
        TBox inside;
    };
    const Row rows[] = {
        {"the mode group: two in two columns", Group(2, 2), {8, 17, 253, 17}},
        {"five in one column, too low for them: a line each", Group(5, 1), {8, 17, 253, 85}},
        {"three in one column with room to spare", Group(3, 1, 100, 120), {8, 17, 84, 96}},
        {"no items", Group(0, 2), {8, 17, 253, 17}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(DesignedRadioInside(row.group) == row.inside);
        }
    }
}

TEST_CASE("at the design's pixels an item is a line high, a pixel short of its cell")
{
    const TControlDesign modes = Group(2, 2);
    CHECK(DesignedRadioItemBox(modes, 0) == TBox{8, 17, 125, 17});
    CHECK(DesignedRadioItemBox(modes, 1) == TBox{134, 17, 125, 17});
    const TControlDesign column = Group(3, 1, 100, 120);
    CHECK(DesignedRadioItemBox(column, 2) == TBox{8, 81, 83, 17});
}

TEST_CASE("a control's font is its own where its size or its weight is not the window's")
{
    struct TRow
    {
        const char *name;
        TDesignFont font;
        bool own;
    };
    constexpr TRow rows[]{
        {"the window's size and weight", {-11, false}, false},
        {"a larger size", {-13, false}, true},
        {"bold", {-11, true}, true},
        {"larger and bold", {-16, true}, true},
    };
    constexpr TFormDesign window{"Window", u"", 0, 0, 100, 100, u"", {-11, false}, {}};
    for (const TRow &row : rows) {
        CAPTURE(row.name);
        const TControlDesign control{Label, "Caption", "Window", 0, 0, 10, 10, u"", row.font, -1};
        CHECK(HasOwnFont(window, control) == row.own);
    }
}
