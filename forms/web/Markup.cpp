// SPDX-License-Identifier: MIT
// The window's markup and style from its stored design: what page.js takes over,
// element by element, once the program has come.
#include "Markup.h"

#include "Utf.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace Markup {

namespace {

// Text as it stands in an element or in a quoted attribute.
std::string Escaped(std::u16string_view text)
{
    std::string out;
    for (const char c : ToUtf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Written by hand: the C++ library's to_string would bring its printf into the module.
std::string Number(int value)
{
    if (value < 0)
        return "-" + Number(-value);
    std::string digits(1, static_cast<char>('0' + value % 10));
    return value < 10 ? digits : Number(value / 10) + digits;
}

std::string Px(int value)
{
    return Number(value) + "px";
}

// A rule for the element with that id.
std::string Rule(const std::string &id, const std::string &declarations)
{
    return "#" + id + "{" + declarations + "}\n";
}

std::string Place(int left, int top, int width, int height)
{
    std::string place = "left:" + Px(left) + ";top:" + Px(top) + ";";
    if (width >= 0)
        place += "width:" + Px(width) + ";";
    return place + "height:" + Px(height) + ";";
}

std::string Font(int pixels, bool bold)
{
    std::string font = pixels > 0 ? "font-size:" + Px(pixels) + ";" : "";
    return font + "font-weight:" + (bold ? "bold" : "normal") + ";";
}

std::string ItemId(const TFormDesign &design, const TControlDesign &row, int index)
{
    return ControlId(design, row) + "-" + Number(index);
}

// The extent of a row along one axis: across, its left and right; else its top and bottom.
int Start(const TControlDesign &row, bool across)
{
    return across ? row.Left : row.Top;
}

int End(const TControlDesign &row, bool across)
{
    return across ? row.Left + row.Width : row.Top + row.Height;
}

// The rows cut into bands along one axis where no row spans the gap between them:
// rows from the top, or, across, columns from the left.
std::vector<std::vector<const TControlDesign *>> Bands(std::vector<const TControlDesign *> rows, bool across)
{
    std::stable_sort(rows.begin(), rows.end(), [across](const TControlDesign *a, const TControlDesign *b) {
        return Start(*a, across) < Start(*b, across);
    });
    std::vector<std::vector<const TControlDesign *>> bands;
    int reach = 0;
    for (const TControlDesign *row : rows) {
        if (bands.empty() || Start(*row, across) >= reach)
            bands.emplace_back();
        bands.back().push_back(row);
        reach = bands.back().size() == 1 ? End(*row, across) : std::max(reach, End(*row, across));
    }
    return bands;
}

// The rows of one parent as a person reads the window: cut into rows from the top
// where nothing spans the gap, a row cut into columns from the left, and so on in
// each; a panel's rows where the panel stands. So a label comes before the field to
// its right or below it, an echo after the field to its left, and a column of the
// window before the one beside it.
void AddInReadingOrder(const TFormDesign &design, std::vector<const TControlDesign *> rows,
                       std::vector<const TControlDesign *> &order)
{
    std::vector<std::vector<const TControlDesign *>> bands = Bands(rows, false);
    if (bands.size() == 1)
        bands = Bands(rows, true);
    if (bands.size() > 1) {
        for (const std::vector<const TControlDesign *> &band : bands)
            AddInReadingOrder(design, band, order);
        return;
    }
    // Rows that overlap both ways: from the top, then from the left.
    std::stable_sort(rows.begin(), rows.end(), [](const TControlDesign *a, const TControlDesign *b) {
        return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    for (const TControlDesign *row : rows) {
        if (row->Kind != TControlKind::Panel) {
            order.push_back(row);
            continue;
        }
        std::vector<const TControlDesign *> inside;
        for (const TControlDesign &child : design.Controls) {
            if (std::strcmp(child.Parent, row->Name) == 0)
                inside.push_back(&child);
        }
        if (!inside.empty())
            AddInReadingOrder(design, inside, order);
    }
}

// One place in the phone's column: a control, or the name shown before an edit.
struct TColumnEntry
{
    const TControlDesign *Row;
    bool Name;
};

// The one column a narrow screen shows, in reading order (AddInReadingOrder). An edit
// the design names for a screen reader alone, with no label before it in the column,
// has that name shown before it: on the desktop its place says what it takes, in the
// column nothing would.
std::vector<TColumnEntry> ColumnOrder(const TFormDesign &design)
{
    std::vector<const TControlDesign *> rows;
    for (const TControlDesign &row : design.Controls) {
        if (std::strcmp(row.Parent, design.Name) == 0)
            rows.push_back(&row);
    }
    std::vector<const TControlDesign *> read;
    if (!rows.empty())
        AddInReadingOrder(design, rows, read);
    std::vector<TColumnEntry> column;
    const TControlDesign *before = nullptr;
    for (const TControlDesign *row : read) {
        const bool named = before != nullptr && before->Kind == TControlKind::Label
                           && std::strcmp(before->Parent, row->Parent) == 0;
        if (row->Kind == TControlKind::Edit && !row->SpokenName.empty() && !named)
            column.push_back({row, true});
        column.push_back({row, false});
        before = row;
    }
    return column;
}

std::string ControlMarkup(const TFormDesign &design, const TControlDesign &row);

// The rows that stand in `parent`, each with what stands in it, in the design's order;
// but a static text stands after the control to its left on its row, as it is seen: a
// reader then says each echo beside its own field and apart from the other's, which
// would otherwise run on into one word.
std::string ChildrenMarkup(const TFormDesign &design, const char *parent)
{
    std::vector<const TControlDesign *> order;
    for (const TControlDesign &row : design.Controls) {
        if (std::strcmp(row.Parent, parent) != 0)
            continue;
        auto at = order.end();
        if (row.Kind == TControlKind::StaticText) {
            const TControlDesign *beside = nullptr;
            for (const TControlDesign *other : order) {
                if (std::abs(other->Top - row.Top) < 8 && other->Left < row.Left
                    && (beside == nullptr || other->Left > beside->Left))
                    beside = other;
            }
            if (beside != nullptr)
                at = std::find(order.begin(), order.end(), beside) + 1;
        }
        order.insert(at, &row);
    }
    const std::vector<TColumnEntry> column = ColumnOrder(design);
    std::string markup;
    for (const TControlDesign *row : order) {
        // Seen on the phone alone; a screen reader has the edit's own name.
        if (std::any_of(column.begin(), column.end(),
                        [row](const TColumnEntry &entry) { return entry.Row == row && entry.Name; }))
            markup += "<span class=\"setclass-fieldname\" id=\"" + ControlId(design, *row)
                      + "-name\" aria-hidden=\"true\">" + Escaped(row->SpokenName) + "</span>\n";
        markup += ControlMarkup(design, *row);
    }
    return markup;
}

// Each control's markup says autocomplete="off": else Firefox, on a reload, gives a control
// back the state it had before, which the program, starting anew, knows nothing of.
std::string RadioItemsMarkup(const TFormDesign &design, const TControlDesign &row)
{
    const std::string legend = ControlId(design, row) + "-legend";
    std::string markup = "<span class=\"setclass-legend\" id=\"" + legend + "\">" + Escaped(row.Text) + "</span>";
    for (int i = 0; i < static_cast<int>(row.Items.size()); ++i)
        markup += "<label class=\"setclass-item\" id=\"" + ItemId(design, row, i)
                  + "\"><input type=\"radio\" name=\"" + ControlId(design, row) + "\" tabindex=\"-1\" autocomplete=\"off\">"
                  + Escaped(row.Items[static_cast<std::size_t>(i)]) + "</label>";
    return markup;
}

std::string ControlMarkup(const TFormDesign &design, const TControlDesign &row)
{
    std::string attributes = " class=\"setclass-control setclass-" + std::string(KindName(row.Kind)) + "\" id=\""
                             + ControlId(design, row) + "\"";
    // The window moves the focus itself.
    if (row.Kind == TControlKind::Button || row.Kind == TControlKind::Edit || row.Kind == TControlKind::Memo)
        attributes += " tabindex=\"-1\"";
    if (!row.SpokenName.empty())
        attributes += " aria-label=\"" + Escaped(row.SpokenName) + "\"";
    if (!row.Visible)
        attributes += " hidden";
    switch (row.Kind) {
    case TControlKind::Button:
        return "<button type=\"button\"" + attributes + ">" + Escaped(row.Text) + "</button>\n";
    case TControlKind::RadioGroup:
        return "<div role=\"radiogroup\" aria-labelledby=\"" + ControlId(design, row) + "-legend\"" + attributes
               + ">" + RadioItemsMarkup(design, row) + "</div>\n";
    case TControlKind::Memo: {
        // The parser drops a text area's first line break.
        const std::string text = Escaped(row.Text);
        return "<textarea spellcheck=\"false\" wrap=\"soft\" autocomplete=\"off\"" + attributes + ">"
               + (!text.empty() && text[0] == '\n' ? "\n" : "") + text + "</textarea>\n";
    }
    case TControlKind::Edit:
        return "<input type=\"text\" maxlength=\"" + Number(EditLimit)
               + "\" spellcheck=\"false\" autocomplete=\"off\" value=\"" + Escaped(row.Text) + "\"" + attributes
               + ">\n";
    case TControlKind::Panel:
        // A group of controls, as a screen reader calls it; it shows no caption.
        return "<div role=\"group\"" + attributes + ">\n" + ChildrenMarkup(design, row.Name) + "</div>\n";
    case TControlKind::Label:
        return "<div" + attributes + ">" + Escaped(row.Text) + "</div>\n";
    case TControlKind::StaticText:
        return "<span" + attributes + ">" + Escaped(row.Text) + "</span>\n";
    }
    return "";
}

} // namespace

const char *KindName(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Label:
        return "label";
    case TControlKind::Button:
        return "button";
    case TControlKind::RadioGroup:
        return "radiogroup";
    case TControlKind::Memo:
        return "memo";
    case TControlKind::Panel:
        return "panel";
    case TControlKind::Edit:
        return "edit";
    case TControlKind::StaticText:
        return "statictext";
    }
    return "";
}

std::string WindowId(const TFormDesign &design)
{
    return std::string("setclass-") + design.Name;
}

std::string ControlId(const TFormDesign &design, const TControlDesign &row)
{
    return WindowId(design) + "-" + row.Name;
}

std::string WindowMarkup(const TFormDesign &design, bool shown)
{
    const std::string id = WindowId(design);
    // The page's main content, named by its caption, which is its heading as it is
    // its title: a dialog it is not. The program shows one window at a time, so the
    // page has one main landmark. Its live region stands from the start: one added
    // with its first announcement is a new object to the browser, and Firefox says
    // nothing of what it holds.
    return "<div class=\"setclass-window\" id=\"" + id + "\" role=\"main\" aria-labelledby=\"" + id + "-caption\""
           + (shown ? "" : " hidden") + ">\n"
           + "<div class=\"setclass-titlebar\"><h1 class=\"setclass-caption\" id=\"" + id + "-caption\">"
           + Escaped(design.Caption)
           + "</h1><button type=\"button\" class=\"setclass-closebox\" tabindex=\"-1\" aria-label=\"Закрыть\">"
             "\u00d7</button></div>\n"
           + "<div class=\"setclass-client\">\n" + ChildrenMarkup(design, design.Name) + "</div>\n"
           + "<span class=\"setclass-unseen setclass-announcement\" role=\"status\" aria-live=\"polite\" "
             "aria-atomic=\"true\"></span>\n</div>\n";
}

std::string WindowStyle(const TFormDesign &design)
{
    std::string style = Rule(WindowId(design), Place(design.Left, design.Top, design.Width, design.Height)
                                                    + "font-family:" + ToUtf8(Faces(design)) + ";"
                                                    + Font(std::abs(design.Font.Height), design.Font.Bold));
    for (const TControlDesign &row : design.Controls) {
        const bool ownFont = HasOwnFont(design, row);
        const int width = row.Kind == TControlKind::StaticText ? -1 : row.Width; // sized to its text
        style += Rule(ControlId(design, row), Place(row.Left, row.Top, width, row.Height)
                                                  + Font(ownFont ? std::abs(row.Font.Height) : 0,
                                                         ownFont ? row.Font.Bold : design.Font.Bold));
        for (int i = 0; i < static_cast<int>(row.Items.size()); ++i) {
            const TBox box = DesignedRadioItemBox(row, i);
            style += Rule(ItemId(design, row, i), Place(box.Left, box.Top, box.Width, box.Height));
        }
    }
    int order = 0;
    for (const TColumnEntry &entry : ColumnOrder(design))
        style += ".setclass-phone " + Rule(ControlId(design, *entry.Row) + (entry.Name ? "-name" : ""),
                                           "order:" + Number(++order));
    return style;
}

std::u16string Faces(const TFormDesign &design)
{
    // The browser takes the first it has.
    std::u16string faces = u"\"" + std::u16string(design.FontName) + u"\"";
    for (const std::u16string_view face : FallbackFaces)
        faces += u", \"" + std::u16string(face) + u"\"";
    return faces + u", sans-serif";
}

int NarrowWidth(const TFormDesign &design)
{
    return design.Left + design.Width;
}

} // namespace Markup
