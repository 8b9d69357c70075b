// SPDX-License-Identifier: MIT
// The window's markup and style as the port makes them from a stored design alone,
// what the build writes into the page: texts as the parser reads them back, each
// kind's element with its role, name and focus, a panel holding what stands in it,
// the places and fonts, and the order of the one column a narrow screen shows.
#include "Markup.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

namespace {

using enum TControlKind;

constexpr std::u16string_view Items[]{u"один", u"два"};

// A window with text that markup must escape, each kind once, a hidden panel holding
// a panel, and rows laid out as labels before their fields: a heading alone on its
// panel's first row, a label to the left of its edit, an echo to the right of
// another edit that only a screen reader's name names, and a label of the window
// above the memo it names, in a column beside the panel's.
// clang-format off
constexpr TControlDesign Controls[]{
    {Label, "Heading", "Outer", 8, 4, 100, 13, u"Введите", {}, -1},
    {Label, "Named", "Outer", 8, 30, 40, 13, u"Размер", {}, -1},
    {Edit, "Size", "Outer", 60, 28, 50, 21, u"a\"b", {}, 0, u"Размер 1"},
    {Edit, "Entry", "Outer", 8, 60, 50, 21, u"", {}, 1, u"Элемент"},
    {StaticText, "Echo", "Outer", 70, 62, 20, 17, u"St", {}, 2},
    {Panel, "Outer", "Window", 16, 64, 200, 120, u"", {}, 2, u"", false},
    {Panel, "Inner", "Outer", 8, 90, 100, 25, u"", {}, 3},
    {Button, "Go", "Inner", 0, 0, 75, 25, u"<Пуск & стоп>", {-13, true}, 0},
    {Label, "MemoLabel", "Window", 300, 8, 80, 16, u"Итог", {}, -1},
    {Memo, "Report", "Window", 300, 32, 200, 150, u"\nвторая", {}, 1, u"Итог"},
    {RadioGroup, "Mode", "Window", 16, 8, 200, 41, u"Режим", {}, 0, u"", true, Items, 2},
};
// clang-format on
const TFormDesign Design{"Window", u"Окно \"1\"", 10, 20, 600, 400, u"MS Sans Serif", {}, Controls};

const std::string markup = Markup::WindowMarkup(Design, true);
const std::string style = Markup::WindowStyle(Design);

bool Has(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST_CASE("texts stand in the markup as the parser reads them back")
{
    const struct
    {
        const char *name;
        std::string part;
    } rows[]{
        {"the caption's quotes", ">Окно &quot;1&quot;</h1>"},
        {"a button's brackets and ampersand", ">&lt;Пуск &amp; стоп&gt;</button>"},
        {"an edit's starting text in its value", "value=\"a&quot;b\""},
        {"a memo's first line break kept, which the parser drops", ">\n\nвторая</textarea>"},
        {"a radio group's items in their labels", "tabindex=\"-1\" autocomplete=\"off\">два</label>"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.name);
        CHECK(Has(markup, row.part));
    }
}

TEST_CASE("each kind's element has its role, its spoken name and no focus stop of its own")
{
    const struct
    {
        const char *name;
        std::string part;
    } rows[]{
        {"the window, named by its caption",
         "id=\"setclass-Window\" role=\"main\" aria-labelledby=\"setclass-Window-caption\">"},
        {"a button", "<button type=\"button\" class=\"setclass-control setclass-button\" id=\"setclass-Window-Go\" "
                     "tabindex=\"-1\">"},
        {"an edit with its spoken name and the designed limit",
         "<input type=\"text\" maxlength=\"32767\" spellcheck=\"false\" autocomplete=\"off\" value=\"a&quot;b\" "
         "class=\"setclass-control setclass-edit\" id=\"setclass-Window-Size\" tabindex=\"-1\" "
         "aria-label=\"Размер 1\">"},
        {"a hidden panel, a group",
         "<div role=\"group\" class=\"setclass-control setclass-panel\" id=\"setclass-Window-Outer\" hidden>"},
        {"a radio group named by its legend",
         "<div role=\"radiogroup\" aria-labelledby=\"setclass-Window-Mode-legend\" "
         "class=\"setclass-control setclass-radiogroup\" id=\"setclass-Window-Mode\">"},
        {"a label, no stop", "<div class=\"setclass-control setclass-label\" id=\"setclass-Window-Named\">"},
        {"the live region, there from the start",
         "<span class=\"setclass-unseen setclass-announcement\" role=\"status\" aria-live=\"polite\" "
         "aria-atomic=\"true\"></span>"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.name);
        CHECK(Has(markup, row.part));
    }
}

TEST_CASE("a panel holds what stands in it, and a window the program makes stands hidden")
{
    const auto at = [](const std::string &id) { return markup.find("id=\"setclass-Window-" + id + "\""); };
    const std::size_t innerEnd = markup.find("</div>", at("Inner"));
    CHECK(at("Outer") < at("Inner"));
    CHECK(at("Inner") < at("Go"));
    CHECK(at("Go") < innerEnd);
    CHECK(at("Heading") > at("Outer"));
    CHECK(Has(Markup::WindowMarkup(Design, false), "aria-labelledby=\"setclass-Window-caption\" hidden>"));
    CHECK_FALSE(Has(markup, "aria-labelledby=\"setclass-Window-caption\" hidden>"));
}

TEST_CASE("the style places each element at the design's pixels, in its font")
{
    const struct
    {
        const char *name;
        std::string rule;
    } rows[]{
        {"the window, in the design's face and its fallbacks",
         "#setclass-Window{left:10px;top:20px;width:600px;height:400px;font-family:\"MS Sans Serif\", "
         "\"Liberation Sans\", \"Arial\", \"Arimo\", sans-serif;font-size:11px;font-weight:normal;}"},
        {"a control in a font of its own", "#setclass-Window-Go{left:0px;top:0px;width:75px;height:25px;"
                                           "font-size:13px;font-weight:bold;}"},
        {"a static text sized to its text", "#setclass-Window-Echo{left:70px;top:62px;height:17px;"
                                            "font-weight:normal;}"},
        {"a radio item in its cell", "#setclass-Window-Mode-1{left:100px;top:17px;width:91px;height:17px;}"},
    };
    for (const auto &row : rows) {
        CAPTURE(row.name);
        CHECK(Has(style, row.rule));
    }
    CHECK(Markup::NarrowWidth(Design) == 610);
}

TEST_CASE("on a narrow screen the window is one column in reading order, each label before what it names")
{
    // Tab visits Mode, Report, then the panel's Size, Entry and Go; the column reads the
    // window's left column from the top, then the one beside it.
    const std::vector<std::string> expected{"Mode", "Heading", "Named", "Size", "Entry-name", "Entry",
                                            "Echo", "Go", "MemoLabel", "Report"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string rule = ".setclass-phone #setclass-Window-" + expected[i] + "{order:" + std::to_string(i + 1)
                                 + "}";
        CAPTURE(rule);
        CHECK(Has(style, rule));
    }
}

TEST_CASE("an edit no label names shows its spoken name before it, to the eye alone")
{
    const std::string name = "<span class=\"setclass-fieldname\" id=\"setclass-Window-Entry-name\" "
                             "aria-hidden=\"true\">Элемент</span>\n";
    CHECK(Has(markup, name + "<input"));
    CHECK(markup.find(name) < markup.find("id=\"setclass-Window-Entry\""));
    // Its label names the other one.
    CHECK_FALSE(Has(markup, "setclass-Window-Size-name"));
    CHECK_FALSE(Has(style, "#setclass-Window-Size-name"));
}
