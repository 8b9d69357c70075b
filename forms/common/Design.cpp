// SPDX-License-Identifier: MIT
#include "Design.h"

#include "Shell.h"

#include <algorithm>
#include <climits>
#include <cstring>

const TControlDesign &DesignRow(const TFormDesign &design, const char *name, TControlKind kind)
{
    for (const TControlDesign &row : design.Controls) {
        if (std::strcmp(row.Name, name) == 0 && row.Kind == kind)
            return row;
    }
    StopForMissingControl(design.Name, name);
}

bool OnForm(const TFormDesign &design, const TControlDesign &row)
{
    return std::strcmp(row.Parent, design.Name) == 0;
}

bool HasOwnFont(const TFormDesign &design, const TControlDesign &row)
{
    return row.Font.Height != design.Font.Height || row.Font.Bold != design.Font.Bold;
}

std::vector<const TControlDesign *> ChildrenInTabOrder(const TFormDesign &design,
                                                       const char *parent)
{
    std::vector<const TControlDesign *> children;
    for (const TControlDesign &row : design.Controls) {
        if (std::strcmp(row.Parent, parent) == 0)
            children.push_back(&row);
    }
    auto place = [](const TControlDesign *row) {
        return row->TabOrder < 0 ? INT_MAX : row->TabOrder;
    };
    std::stable_sort(children.begin(), children.end(),
                     [&place](const auto *a, const auto *b) { return place(a) < place(b); });
    return children;
}

bool TakesFocus(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Button:
    case TControlKind::RadioGroup:
    case TControlKind::Memo:
    case TControlKind::Edit:
        return true;
    case TControlKind::Label:
    case TControlKind::Panel:
    case TControlKind::StaticText:
        return false;
    }
    return false;
}

namespace {

void CollectTabOrder(const TFormDesign &design, const char *parent,
                     std::vector<const TControlDesign *> &order)
{
    for (const TControlDesign *child : ChildrenInTabOrder(design, parent)) {
        if (child->TabOrder < 0)
            continue;
        if (child->Kind == TControlKind::Panel)
            CollectTabOrder(design, child->Name, order);
        else if (TakesFocus(child->Kind))
            order.push_back(child);
    }
}

} // namespace

std::vector<const TControlDesign *> TabOrder(const TFormDesign &design)
{
    std::vector<const TControlDesign *> order;
    CollectTabOrder(design, design.Name, order);
    return order;
}

int RadioColumns(const TControlDesign &group)
{
    return std::max(group.Columns, 1);
}

int RadioRows(const TControlDesign &group)
{
    const int count = static_cast<int>(group.Items.size());
    const int columns = RadioColumns(group);
    return std::max((count + columns - 1) / columns, 1);
}

TItemCell RadioItemCell(const TControlDesign &group, int index)
{
    const int rows = RadioRows(group);
    return {index / rows, index % rows};
}

TBox RadioItemBox(const TControlDesign &group, int index, const TBox &inside)
{
    const TItemCell cell = RadioItemCell(group, index);
    const int width = inside.Width / RadioColumns(group);
    const int height = inside.Height / RadioRows(group);
    return {inside.Left + cell.Column * width, inside.Top + cell.Row * height, width, height};
}

namespace {

constexpr int Line = 17; // a line of the design's font, in the design's pixels

} // namespace

TBox DesignedRadioInside(const TControlDesign &group)
{
    constexpr int Caption = 17, Bottom = 7;
    const int rows = RadioRows(group);
    const int rowHeight = std::max((group.Height - Caption - Bottom) / rows, Line);
    return {RadioSideInset, Caption, group.Width - 2 * RadioSideInset, rows * rowHeight};
}

TBox DesignedRadioItemBox(const TControlDesign &group, int index)
{
    const TBox cell = RadioItemBox(group, index, DesignedRadioInside(group));
    return {cell.Left, cell.Top, cell.Width - 1, Line};
}
