// SPDX-License-Identifier: MIT
// The window's behaviour, driven as a user drives it: the same cases run against
// every window library the program is built on.
#include "Unit4.h"

#include "FormDriver.h"
#include "SetFormat.h"
#include "WindowFixture.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Lines = std::vector<std::u16string>;

const std::u16string Full = u"Множество заполнено!";
const std::u16string NoSize = u"Введите размерность множеств";

std::u16string Refused(std::u16string_view text)
{
    return u"'" + std::u16string(text) + u"' is not a valid integer value.";
}

TElementSet Of(std::initializer_list<std::int32_t> members)
{
    TElementSet set = EmptySet;
    for (std::int32_t e : members)
        set.Include(e);
    return set;
}

const Lines DefaultReport{
    u" 1 множество: ",
    u" Кол-во элементов 1 множества: 1",
    u"100",
    u" 2 множество: ",
    u" Кол-во элементов 2 множества: 1",
    u"100",
    u" Объединение : ",
    u"100",
};

Lines operator+(Lines a, const Lines &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Window : WindowFixture
{
    void ChooseMode(int index) { driver.ClickItem(form.RadioGroup1, index); }

    void Replace(TEdit &edit, std::u16string_view text)
    {
        edit.Clear();
        driver.Type(edit, text);
    }

    void StoreSizes(std::u16string_view size1, std::u16string_view size2)
    {
        ChooseMode(1);
        Replace(form.Edit1, size1);
        Replace(form.Edit3, size2);
        driver.Click(form.Button4);
    }

    void Enter(TEdit &edit)
    {
        edit.SetFocus();
        driver.Press(TKey::Enter);
    }

    void TypeEntries(TEdit &edit, std::initializer_list<std::u16string_view> entries)
    {
        for (std::u16string_view entry : entries) {
            driver.Type(edit, entry);
            driver.Press(TKey::Enter);
        }
    }

    // The one dialog the action opened.
    TDialog OnlyDialog(const std::function<void()> &action,
                       const std::function<void()> &whileOpen = {})
    {
        const std::vector<TDialog> dialogs = driver.Dialogs(action, whileOpen);
        REQUIRE(dialogs.size() == 1);
        return dialogs.front();
    }

    Lines Memo() const { return driver.Lines(form.Memo1); }
};

std::int32_t WorkingCount()
{
    std::int32_t count = 0;
    TElementSet set = EmptySet;
    WorkSet->GetData(count, set);
    return count;
}

TElementSet WorkingSet()
{
    std::int32_t count = 0;
    TElementSet set = EmptySet;
    WorkSet->GetData(count, set);
    return set;
}

// Within `allowance` pixels, and the half pixel an odd difference of sizes leaves.
bool CentredOn(const TRect &frame, const TRect &screen, int allowance)
{
    const int dx = (2 * frame.Left + frame.Width) - (2 * screen.Left + screen.Width);
    const int dy = (2 * frame.Top + frame.Height) - (2 * screen.Top + screen.Height);
    const int halfPixels = 2 * allowance + 1; // the centres are compared in half pixels
    return std::abs(dx) <= halfPixels && std::abs(dy) <= halfPixels;
}

// How a text stands, for the message of a check that fails.
std::string Described(const TTextPlace &place)
{
    return doctest::StringMaker<std::u16string>::convert(place.Text).c_str()
        + std::string(" takes ") + std::to_string(place.Width) + " x " + std::to_string(place.Height)
        + " pixels in a room of " + std::to_string(place.RoomWidth) + " x "
        + std::to_string(place.RoomHeight) + (place.Bold ? ", bold" : ", regular");
}

} // namespace

TEST_SUITE("window")
{
    TEST_CASE("the stored design, before the first activation")
    {
        FreshState fresh;
        TForm1 form;
        CHECK(form.StaticText1.Text() == u"St");
        CHECK(form.StaticText2.Text() == u"St2");
        CHECK(form.RadioGroup1.ItemIndex() == -1);
        CHECK(form.Edit1.Text() == u"");
    }

    TEST_CASE_FIXTURE(Window, "every control at its place with its text")
    {
        const struct
        {
            const TControl &control;
            TRect geometry;
            std::u16string text;
        } rows[]{
            {form.Label1, {360, 8, 80, 16}, u"Результат"},
            {form.Button1, {44, 304, 75, 25}, u"Выполнить"},
            {form.Button2, {244, 304, 75, 25}, u"Выход"},
            {form.Button3, {140, 304, 75, 25}, u"Наследник"},
            {form.RadioGroup1, {36, 8, 269, 41}, u"Выберите режим"},
            {form.Memo1, {344, 32, 241, 305}, u""},
            {form.Panel2, {16, 64, 297, 217}, u""},
            {form.Panel1, {8, 8, 281, 97}, u""},
            {form.Label3, {24, 32, 40, 13}, u"1 множ."},
            {form.Label2, {152, 32, 40, 13}, u"2 множ."},
            {form.Label4, {16, 8, 112, 13}, u"Введите размерность"},
            {form.Edit3, {208, 32, 49, 21}, u""},
            {form.Edit1, {80, 32, 49, 21}, u""},
            {form.Button4, {88, 64, 137, 25}, u"Запомнить размерность"},
            {form.Edit4, {176, 128, 49, 21}, u""},
            {form.Edit6, {176, 176, 49, 21}, u""},
            // Emptied by the activation, the echo texts shrink to nothing.
            {form.StaticText1, {240, 128, 0, 17}, u""},
            {form.StaticText2, {240, 176, 0, 17}, u""},
            {form.Button5, {8, 128, 145, 25}, u"Очистить/Заполнить 1 мн."},
            {form.Button6, {8, 176, 153, 25}, u"Очистить/Заполнить 2 мн."},
        };
        const TControl *labels[]{&form.Label1, &form.Label2, &form.Label3, &form.Label4};
        for (const auto &row : rows) {
            CAPTURE(row.text);
            const TRect geometry = driver.PlaceInParent(row.control);
            // std::find, not std::ranges::find: emscripten's C++ library has no ranges yet.
            if (std::find(std::begin(labels), std::end(labels), &row.control) == std::end(labels)) {
                CHECK(geometry == row.geometry);
            } else {
                // A label grows to the right where its text is wider than its box.
                CHECK(TRect{geometry.Left, geometry.Top, row.geometry.Width, geometry.Height}
                      == row.geometry);
                CHECK(geometry.Width >= row.geometry.Width);
            }
            CHECK(driver.Text(row.control) == row.text);
        }
    }

    TEST_CASE_FIXTURE(Window, "the window's frame, caption and start")
    {
        CHECK(driver.Frame() == TRect{85, 95, 615, 381});
        CHECK_FALSE(driver.Visible(form.Panel2));
        CHECK(form.RadioGroup1.ItemIndex() == -1);
        CHECK(driver.Focused() == "Button1");
    }

    TEST_CASE_FIXTURE(Window, "Tab visits the controls in the design's order and wraps")
    {
        ChooseMode(1);
        form.Button1.SetFocus();
        std::vector<std::string> visited;
        for (int i = 0; i < 16; ++i) {
            const std::string name = driver.Focused();
            if (visited.empty() || visited.back() != name)
                visited.push_back(name);
            driver.Press(TKey::Tab);
        }
        const std::vector<std::string> order{"Button1", "Button2", "Button3", "RadioGroup1",
                                             "Memo1",   "Edit3",   "Edit1",   "Button4",
                                             "Edit4",   "Edit6",   "Button5", "Button6"};
        REQUIRE(visited.size() > order.size());
        CHECK(std::vector<std::string>(visited.begin(), visited.begin() + order.size()) == order);
        CHECK(visited[order.size()] == "Button1");

        // Shift+Tab goes back, from the first round to the last.
        form.Button1.SetFocus();
        driver.Press(TKey::ShiftTab);
        CHECK(driver.Focused() == order.back());
        driver.Press(TKey::ShiftTab);
        CHECK(driver.Focused() == order[order.size() - 2]);
    }

    TEST_CASE_FIXTURE(Window, "the mode shows and hides the entry panel")
    {
        ChooseMode(1);
        CHECK(driver.Visible(form.Panel2));
        CHECK(driver.Text(form.StaticText1) == u"");
        CHECK(driver.Text(form.StaticText2) == u"");
        ChooseMode(1);
        CHECK(driver.Visible(form.Panel2));
        ChooseMode(0);
        CHECK_FALSE(driver.Visible(form.Panel2));
        ChooseMode(0);
        CHECK_FALSE(driver.Visible(form.Panel2));
        ChooseMode(1);
        CHECK(driver.Visible(form.Panel2));
    }

    TEST_CASE_FIXTURE(Window, "the arrow keys move the mode")
    {
        ChooseMode(0);
        driver.Press(TKey::Right);
        CHECK(form.RadioGroup1.ItemIndex() == 1);
        CHECK(driver.Visible(form.Panel2));
        driver.Press(TKey::Left);
        CHECK(form.RadioGroup1.ItemIndex() == 0);
        CHECK_FALSE(driver.Visible(form.Panel2));
    }

    TEST_CASE_FIXTURE(Window, "on a fresh window every arrow key in the mode group chooses")
    {
        for (int i = 0; i < 3; ++i)
            driver.Press(TKey::Tab);
        REQUIRE(driver.Focused() == "RadioGroup1");
        REQUIRE(form.RadioGroup1.ItemIndex() == -1);
        const struct
        {
            const char *what;
            TKey key;
            int index;
        } rows[]{
            {"Down from no choice chooses the next item", TKey::Down, 1},
            {"Up chooses the one before", TKey::Up, 0},
            {"Right chooses the next", TKey::Right, 1},
            {"Left chooses the one before", TKey::Left, 0},
        };
        for (const auto &row : rows) {
            const std::string what = row.what;
            INFO(what);
            driver.Press(row.key);
            CHECK(form.RadioGroup1.ItemIndex() == row.index);
            CHECK(driver.Visible(form.Panel2) == (row.index == 1));
            CHECK(driver.Focused() == "RadioGroup1");
        }
    }

    TEST_CASE_FIXTURE(Window, "the arrow keys wrap round the mode group, from no choice too")
    {
        const struct
        {
            const char *what;
            int from; // -1: the group reached by Tab on a fresh window
            TKey key;
            int index;
        } rows[]{
            {"Up from the first item chooses the last", 0, TKey::Up, 1},
            {"Left from the first item chooses the last", 0, TKey::Left, 1},
            {"Down from the last item chooses the first", 1, TKey::Down, 0},
            {"Right from the last item chooses the first", 1, TKey::Right, 0},
            {"Up from no choice chooses the last", -1, TKey::Up, 1},
            {"Left from no choice chooses the last", -1, TKey::Left, 1},
        };
        for (const auto &row : rows) {
            SUBCASE(row.what)
            {
                if (row.from < 0) {
                    for (int i = 0; i < 3; ++i)
                        driver.Press(TKey::Tab);
                } else {
                    ChooseMode(row.from);
                }
                REQUIRE(driver.Focused() == "RadioGroup1");
                REQUIRE(form.RadioGroup1.ItemIndex() == row.from);
                driver.Press(row.key);
                CHECK(form.RadioGroup1.ItemIndex() == row.index);
                CHECK(driver.Visible(form.Panel2) == (row.index == 1));
                CHECK(driver.Focused() == "RadioGroup1");
            }
        }
    }

    TEST_CASE_FIXTURE(Window, "Выход ends the program at once, with status 0")
    {
        CHECK(driver.RunUntilClosed([this] { driver.Click(form.Button2); }) == 0);
        CHECK_FALSE(driver.Visible(form.Button1));
    }

    TEST_CASE_FIXTURE(Window, "the window's close box ends the program, with status 0")
    {
        CHECK(driver.RunUntilClosed([this] { driver.CloseBox(); }) == 0);
        CHECK_FALSE(driver.Visible(form.Button1));
    }
}

TEST_SUITE("keys")
{
    TEST_CASE_FIXTURE(Window, "Enter, keypad Enter and Space press a focused button")
    {
        ChooseMode(0);
        for (TKey key : {TKey::Enter, TKey::KeypadEnter, TKey::Space}) {
            form.Memo1.Clear();
            form.Button1.SetFocus();
            driver.Press(key);
            CHECK(Memo() == DefaultReport);
        }
        form.Button3.SetFocus();
        driver.Press(TKey::Enter);
        CHECK(Memo() == DefaultReport + Lines{u"Пересечение:", u"100"});
    }

    TEST_CASE_FIXTURE(Window, "a key held down on a focused button presses it once")
    {
        const struct
        {
            const char *what;
            TKey key;
        } rows[]{
            {"Enter", TKey::Enter},
            {"keypad Enter", TKey::KeypadEnter},
            {"Space", TKey::Space},
        };
        ChooseMode(0);
        for (const auto &row : rows) {
            const std::string what = row.what;
            INFO(what);
            driver.Click(form.Button1);
            form.Button3.SetFocus();
            driver.PressHeld(row.key, 5);
            CHECK(Memo() == DefaultReport + Lines{u"Пересечение:", u"100"});
        }
    }

    TEST_CASE_FIXTURE(Window, "Enter in an edit reaches its handler and presses no button")
    {
        ChooseMode(1);
        const TDialog dialog = OnlyDialog([this] { Enter(form.Edit4); });
        CHECK(dialog.Text == Full);
        CHECK(Memo().empty());
        // Not in an edit with a handler of its own either.
        Enter(form.Edit1);
        CHECK(Memo().empty());
        CHECK(N1 == 0);
    }

    TEST_CASE_FIXTURE(Window, "Ctrl+Enter and Alt+Enter do not accept an entry")
    {
        StoreSizes(u"2", u"2");
        driver.Click(form.Button5);
        driver.Type(form.Edit4, u"7");
        for (TKey key : {TKey::CtrlEnter, TKey::CtrlKeypadEnter, TKey::AltEnter}) {
            CHECK(driver.Dialogs([&] { driver.Press(key); }).empty());
            CHECK(K1 == 0);
            CHECK(driver.Text(form.StaticText1) == u"");
        }
        driver.Press(TKey::KeypadEnter);
        CHECK(K1 == 1);
    }
}

TEST_SUITE("activation")
{
    TEST_CASE_FIXTURE(Window, "the first activation makes the set objects and empties the echoes")
    {
        REQUIRE(WorkSet);
        REQUIRE(HeirSet);
        CHECK(WorkingCount() == 1);
        CHECK(WorkingSet() == DefaultSet);
        std::int32_t count = 0;
        TElementSet set = EmptySet;
        HeirSet->GetData(count, set);
        CHECK(count == 1);
        CHECK(set == DefaultSet);
        CHECK(driver.Text(form.StaticText1) == u"");
        CHECK(driver.Text(form.StaticText2) == u"");
    }

    TEST_CASE_FIXTURE(Window, "activation runs once: not after a dialog, a minimise or a switch")
    {
        StoreSizes(u"3", u"0");
        driver.Click(form.Button5);
        TypeEntries(form.Edit4, {u"5"});
        const TMnoj *workSet = WorkSet.get();
        const TMnoj_nasl *heirSet = HeirSet.get();
        auto unchanged = [&] {
            CHECK(WorkSet.get() == workSet);
            CHECK(HeirSet.get() == heirSet);
            CHECK(driver.Text(form.StaticText1) == u"5");
            CHECK(WorkingSet() == Of({5}));
            CHECK(WorkingCount() == 3);
            CHECK(K1 == 1);
        };

        CHECK(OnlyDialog([this] { Enter(form.Edit6); }).Text
              == Full); // set 2 is complete at size 0
        CHECK(driver.WaitFor([this] { return driver.Active(); }));
        unchanged();

        CHECK(OnlyDialog([this] {
                  driver.Type(form.Edit4, u"abc");
                  driver.Press(TKey::Enter);
              }).Text
              == Refused(u"abc"));
        CHECK(driver.WaitFor([this] { return driver.Active(); }));
        unchanged();

        driver.SwitchAway();
        CHECK(driver.Active());
        unchanged();

        driver.MinimizeAndRestore();
        unchanged();
    }
}

TEST_SUITE("report")
{
    TEST_CASE_FIXTURE(Window,
                      "the default mode lists {100} twice and their union; Наследник appends")
    {
        ChooseMode(0);
        driver.Click(form.Button1);
        CHECK(Memo() == DefaultReport);
        CHECK(N1 == 1);
        CHECK(Set2 == DefaultSet);
        CHECK(UnionSet == DefaultSet);

        driver.Click(form.Button3);
        CHECK(Memo() == DefaultReport + Lines{u"Пересечение:", u"100"});
        CHECK(CrossSet == DefaultSet);
    }

    TEST_CASE_FIXTURE(Window, "Наследник twice appends twice; the next Выполнить clears it all")
    {
        ChooseMode(0);
        driver.Click(form.Button1);
        driver.Click(form.Button3);
        driver.Click(form.Button3);
        CHECK(Memo() == DefaultReport + Lines{u"Пересечение:", u"100", u"Пересечение:", u"100"});
        driver.Click(form.Button1);
        CHECK(Memo() == DefaultReport);
    }

    TEST_CASE_FIXTURE(Window, "the memo shows its newest line as lines are appended")
    {
        ChooseMode(0);
        driver.Click(form.Button1);
        CHECK(driver.LastLineInView(form.Memo1));
        // Ten intersections take the report past the memo's bottom edge.
        for (int i = 1; i <= 10; ++i) {
            CAPTURE(i);
            driver.Click(form.Button3);
            CHECK(driver.LastLineInView(form.Memo1));
        }
        CHECK(Memo().size() == 28);
        driver.Click(form.Button1);
        CHECK(Memo() == DefaultReport);
        CHECK(driver.LastLineInView(form.Memo1));
    }

    TEST_CASE_FIXTURE(Window, "with no mode chosen the report shows the state as it stands")
    {
        driver.Click(form.Button1);
        CHECK(Memo()
              == Lines{u" 1 множество: ", u" Кол-во элементов 1 множества: 0", u" 2 множество: ",
                       u" Кол-во элементов 2 множества: 0", u" Объединение : "});
    }

    TEST_CASE_FIXTURE(Window, "Наследник right after start appends its heading alone")
    {
        driver.Click(form.Button3);
        CHECK(Memo() == Lines{u"Пересечение:"});
    }

    TEST_CASE_FIXTURE(Window, "undo in the memo never takes back the report")
    {
        ChooseMode(0);
        driver.Click(form.Button1);
        driver.Click(form.Button3);
        const Lines report = Memo();
        driver.Type(form.Memo1, u"ab");
        CHECK(Memo() != report);
        // What the user typed goes; what the program wrote stays.
        for (int i = 0; i < 4; ++i)
            driver.Press(TKey::CtrlZ);
        CHECK(Memo() == report);
    }

    TEST_CASE_FIXTURE(Window, "what the user typed at the memo's end stays, and the next lines start a line of their own")
    {
        ChooseMode(0);
        driver.Click(form.Button1);
        driver.Type(form.Memo1, u"ab");
        driver.Click(form.Button3);
        const Lines lines = Memo();
        REQUIRE(lines.size() >= 3);
        CHECK(lines[lines.size() - 3].ends_with(u"ab"));
        CHECK(lines[lines.size() - 2] == u"Пересечение:");
        CHECK(lines.back() == u"100");
        // Clicked again, with no typing between, it adds no empty line.
        driver.Click(form.Button3);
        CHECK(Memo() == lines + Lines{u"Пересечение:", u"100"});
    }
}

TEST_SUITE("data entry")
{
    TEST_CASE_FIXTURE(Window, "typed sets give their union and intersection")
    {
        StoreSizes(u"2", u"2");
        driver.Click(form.Button5);
        TypeEntries(form.Edit4, {u"3", u"5"});
        driver.Click(form.Button6);
        TypeEntries(form.Edit6, {u"5", u"7"});
        driver.Click(form.Button1);
        driver.Click(form.Button3);

        CHECK(driver.Text(form.StaticText1) == u"35");
        CHECK(driver.Text(form.StaticText2) == u"57");
        CHECK(Memo()
              == Lines{u" 1 множество: ", u" Кол-во элементов 1 множества: 2", u"3", u"5",
                       u" 2 множество: ", u" Кол-во элементов 2 множества: 2", u"5", u"7",
                       u" Объединение : ", u"3", u"5", u"7", u"Пересечение:", u"5"});
    }

    TEST_CASE_FIXTURE(Window, "an accepted entry empties its field, which keeps the focus")
    {
        const struct
        {
            const char *set;
            TButton &fill;
            TEdit &field;
            const char *fieldName;
        } rows[]{
            {"set 1", form.Button5, form.Edit4, "Edit4"},
            {"set 2", form.Button6, form.Edit6, "Edit6"},
        };
        StoreSizes(u"2", u"2");
        for (const auto &row : rows) {
            const std::string set = row.set;
            INFO(set);
            driver.Click(row.fill);
            driver.Type(row.field, u"7");
            driver.Press(TKey::Enter);
            CHECK(driver.Text(row.field) == u"");
            CHECK(driver.Focused() == row.fieldName);
        }
        CHECK(K1 == 1);
        CHECK(K2 == 1);
    }

    TEST_CASE_FIXTURE(Window, "unequal sizes: each set is complete at its own size")
    {
        StoreSizes(u"1", u"2");
        driver.Click(form.Button5);
        TypeEntries(form.Edit4, {u"4"});
        driver.Click(form.Button6);
        TypeEntries(form.Edit6, {u"6", u"8"});
        CHECK(K1 == 1);
        CHECK(K2 == 2);
        CHECK(Set1 == Of({4}));
        CHECK(Set2 == Of({6, 8}));
        driver.Click(form.Button1);
        const Lines lines = Memo();
        REQUIRE(lines.size() == 11);
        CHECK(lines[1] == u" Кол-во элементов 1 множества: 1");
        CHECK(lines[4] == u" Кол-во элементов 2 множества: 2");
    }

    TEST_CASE_FIXTURE(Window,
                      "each clear-and-fill button gives the working set its own size, empty")
    {
        StoreSizes(u"3", u"5");
        driver.Click(form.Button5);
        CHECK(WorkingCount() == 3);
        CHECK(WorkingSet() == EmptySet);
        CHECK(K1 == 0);
        TypeEntries(form.Edit4, {u"9"});
        driver.Click(form.Button6);
        CHECK(WorkingCount() == 5);
        CHECK(WorkingSet() == EmptySet);
        CHECK(K2 == 0);
        CHECK(K1 == 1); // set 1's counter and echo stay
        CHECK(driver.Text(form.StaticText1) == u"9");
    }

    TEST_CASE_FIXTURE(Window,
                      "the counter stops at the announced size; the window waits for the dialog")
    {
        StoreSizes(u"2", u"2");
        driver.Click(form.Button5);
        TypeEntries(form.Edit4, {u"5", u"5"});
        CHECK(K1 == 2);
        CHECK(driver.Text(form.StaticText1) == u"55");
        CHECK(Set1 == Of({5}));
        CHECK(driver.Text(form.Edit4) == u"");
        CHECK(driver.Focused() == "Edit4");

        driver.Type(form.Edit4, u"9");
        const TDialog dialog = OnlyDialog([this] { driver.Press(TKey::Enter); },
                                          [this] {
                                              // While it is open, the window takes no input.
                                              driver.Click(form.Button1);
                                              driver.Click(form.Button6);
                                          });
        CHECK(dialog.Text == Full);
        CHECK(dialog.Caption == TApplication::Title());
        CHECK_FALSE(dialog.StopIcon);
        CHECK(dialog.Buttons == Lines{u"OK"});
        CHECK(dialog.Modal);
        CHECK(Memo().empty());
        CHECK(K1 == 2);
        CHECK(driver.Text(form.StaticText1) == u"55");
        CHECK(driver.Text(form.Edit4) == u"9");
        CHECK(Set1 == Of({5}));
        CHECK(WorkingSet() == Of({5}));
        CHECK(driver.WaitFor([this] { return driver.Focused() == "Edit4"; }));
    }

    TEST_CASE_FIXTURE(Window, "accepted entries")
    {
        const struct
        {
            const char *what;
            std::u16string text;
            std::int32_t value;
        } rows[]{
            {"a leading space", u" 7", 7},
            {"0x prefix", u"0x1F", 31},
            {"dollar prefix", u"$1f", 31},
            {"a plus sign", u"+100", 100},
        };
        for (const auto &row : rows) {
            INFO(row.what);
            StoreSizes(u"1", u"1");
            driver.Click(form.Button6);
            driver.Type(form.Edit6, row.text);
            driver.Press(TKey::KeypadEnter);
            CHECK(K2 == 1);
            CHECK(driver.Text(form.StaticText2) == row.text);
            CHECK(Set2 == Of({row.value}));
        }
    }

    TEST_CASE_FIXTURE(Window, "a pasted line break ends the entry, however it is pasted")
    {
        const struct
        {
            const char *name;
            TPasteBy by;
        } ways[]{
            {"Ctrl+V", TPasteBy::CtrlV},
            {"Shift+Insert", TPasteBy::ShiftInsert},
            {"the context menu", TPasteBy::ContextMenu},
        };
        StoreSizes(u"3", u"0");
        driver.Click(form.Button5);
        std::int32_t accepted = 0;
        for (const auto &way : ways) {
            if (const std::string why = TFormDriver::CannotPasteBy(way.by); !why.empty()) {
                MESSAGE("skipped, pasting by ", std::string(way.name), ": ", why);
                continue;
            }
            INFO("pasted by ", way.name);
            driver.Paste(form.Edit4, u"5\n6", way.by);
            CHECK(driver.Text(form.Edit4) == u"5");
            CHECK(driver.Dialogs([this] { driver.Press(TKey::Enter); }).empty());
            CHECK(K1 == ++accepted);
            form.Edit1.SetText(u"1");
            driver.Paste(form.Edit1, u"12\r\n", way.by);
            CHECK(driver.Text(form.Edit1) == u"112");
        }
        CHECK(driver.Text(form.StaticText1) == std::u16string(static_cast<std::size_t>(accepted), u'5'));
        // The set is complete, and stored, with the third entry.
        if (accepted == 3)
            CHECK(Set1 == Of({5}));
    }

    TEST_CASE_FIXTURE(Window, "entries outside 0 to 100 are counted and echoed but never listed")
    {
        StoreSizes(u"3", u"0");
        driver.Click(form.Button5);
        TypeEntries(form.Edit4, {u"200", u"-1", u"101"});
        CHECK(K1 == 3);
        CHECK(driver.Text(form.StaticText1) == u"200-1101");
        driver.Click(form.Button1);
        const Lines lines = Memo();
        REQUIRE(lines.size() >= 3);
        CHECK(Lines(lines.begin(), lines.begin() + 3)
              == Lines{u" 1 множество: ", u" Кол-во элементов 1 множества: 3", u" 2 множество: "});
    }

    TEST_CASE_FIXTURE(Window, "refused texts end in the error box and change nothing")
    {
        const struct
        {
            const char *what;
            std::u16string text;
        } texts[]{
            {"spaces", u"   "},
            {"letters", u"abc"},
            {"a trailing space", u"7 "},
            {"out of range", u"2147483648"},
            {"a lone prefix", u"$"},
            {"a sign before a hexadecimal prefix", u"-$5"},
            {"Cyrillic letters", u"пять"},
            {"markup", u"<b>1</b>"},
            {"a format directive", u"%s%1"},
        };
        StoreSizes(u"2", u"3");
        driver.Click(form.Button5);
        driver.Click(form.Button6);
        TypeEntries(form.Edit4, {u"4"});
        const TElementSet working = WorkingSet();

        const std::pair<const char *, TEdit *> fields[]{{"Edit1", &form.Edit1},
                                                        {"Edit3", &form.Edit3},
                                                        {"Edit4", &form.Edit4},
                                                        {"Edit6", &form.Edit6}};
        // Not a structured binding: emscripten's clang cannot capture one in a lambda.
        for (const auto &entry : fields) {
            const char *name = entry.first;
            TEdit *field = entry.second;
            for (const auto &row : texts) {
                INFO(row.what);
                INFO(name);
                form.Edit1.SetText(u"9");
                form.Edit3.SetText(u"9");
                Replace(*field, row.text);
                const TDialog dialog = OnlyDialog([&] {
                    if (field == &form.Edit1 || field == &form.Edit3)
                        driver.Click(form.Button4);
                    else
                        driver.Press(TKey::Enter);
                });
                CHECK(dialog.Text == Refused(row.text));
                CHECK(dialog.Caption == TApplication::Title());
                CHECK(dialog.StopIcon);
                CHECK(dialog.Buttons == Lines{u"OK"});
                CHECK(driver.Text(*field) == row.text);
                CHECK(N1 == 2);
                CHECK(N2 == 3);
                CHECK(K1 == 1);
                CHECK(K2 == 0);
                CHECK(WorkingSet() == working);
                CHECK(driver.Text(form.StaticText1) == u"4");
                CHECK(driver.Text(form.StaticText2) == u"");
            }
        }
        for (TEdit *field : {&form.Edit4, &form.Edit6}) {
            field->Clear();
            // Two apostrophes side by side: nothing was typed.
            CHECK(OnlyDialog([&] { Enter(*field); }).Text == Refused(u""));
        }
        CHECK(K1 == 1);
    }

    TEST_CASE_FIXTURE(Window, "a lone surrogate in an edit reaches the error box unchanged")
    {
        // Put in as the edit's text: a keyboard gives no half of a pair.
        const std::u16string text{u'1', char16_t(0xD800)};
        StoreSizes(u"1", u"0");
        driver.Click(form.Button5);
        form.Edit4.SetText(text);
        REQUIRE(driver.Text(form.Edit4) == text);

        const TDialog dialog = OnlyDialog([this] { Enter(form.Edit4); });

        CHECK(dialog.Text == Refused(text));
        CHECK(K1 == 0);
    }

    TEST_CASE_FIXTURE(Window, "a missing size asks for the sizes and keeps the old ones")
    {
        StoreSizes(u"2", u"3");
        const std::pair<std::u16string, std::u16string> rows[]{
            {u"", u"4"}, {u"4", u""}, {u"", u""}};
        for (const auto &[size1, size2] : rows) {
            form.Edit1.SetText(size1);
            form.Edit3.SetText(size2);
            const TDialog dialog = OnlyDialog([this] { driver.Click(form.Button4); });
            CHECK(dialog.Text == NoSize);
            CHECK_FALSE(dialog.StopIcon);
            CHECK(N1 == 2);
            CHECK(N2 == 3);
        }
    }

    TEST_CASE_FIXTURE(Window, "the sizes are stored together or not at all")
    {
        StoreSizes(u"2", u"3");
        form.Edit1.SetText(u"9");
        form.Edit3.SetText(u"x");
        CHECK(OnlyDialog([this] { driver.Click(form.Button4); }).Text == Refused(u"x"));
        CHECK(N1 == 2); // not 9 beside the old 3
        CHECK(N2 == 3);

        form.Edit3.SetText(u"8");
        driver.Click(form.Button4);
        CHECK(N1 == 9);
        CHECK(N2 == 8);
    }

    TEST_CASE_FIXTURE(Window, "before any size is stored every set is complete")
    {
        ChooseMode(1);
        driver.Type(form.Edit4, u"1");
        CHECK(OnlyDialog([this] { driver.Press(TKey::Enter); }).Text == Full);
        CHECK(K1 == 0);
    }

    TEST_CASE_FIXTURE(Window, "a negative size is stored and reported")
    {
        StoreSizes(u"-2", u"0");
        CHECK(N1 == -2);
        driver.Click(form.Button5);
        driver.Type(form.Edit4, u"1");
        CHECK(OnlyDialog([this] { driver.Press(TKey::Enter); }).Text == Full);
        driver.Click(form.Button1);
        const Lines lines = Memo();
        REQUIRE(lines.size() > 1);
        CHECK(lines[1] == u" Кол-во элементов 1 множества: -2");
    }

    TEST_CASE_FIXTURE(Window, "after the error box the program carries on, focus where it was")
    {
        StoreSizes(u"1", u"0");
        driver.Click(form.Button5);
        driver.Type(form.Edit4, u"abc");
        const TDialog dialog = OnlyDialog([this] { driver.Press(TKey::Enter); });
        CHECK(dialog.Caption == TApplication::Title());
        CHECK(dialog.Text == Refused(u"abc"));
        CHECK(dialog.Modal);

        CHECK(driver.WaitFor([this] { return driver.Focused() == "Edit4"; }));
        form.Edit4.Clear();
        TypeEntries(form.Edit4, {u"6"});
        CHECK(K1 == 1);
        CHECK(Set1 == Of({6}));
    }

    TEST_CASE_FIXTURE(Window, "set 2 right after set 1, without clearing, keeps set 1's elements")
    {
        StoreSizes(u"1", u"1");
        driver.Click(form.Button5);
        TypeEntries(form.Edit4, {u"3"});
        TypeEntries(form.Edit6, {u"7"});
        CHECK(Set1 == Of({3}));
        CHECK(Set2 == Of({3, 7}));
    }

    TEST_CASE_FIXTURE(Window, "set 1 without clearing keeps the working set's 100")
    {
        StoreSizes(u"1", u"1");
        TypeEntries(form.Edit4, {u"5"});
        CHECK(Set1 == Of({5, 100}));
    }

    TEST_CASE_FIXTURE(Window, "the default load drops a half-typed set and keeps the counters")
    {
        StoreSizes(u"3", u"3");
        driver.Click(form.Button5);
        TypeEntries(form.Edit4, {u"4"});
        ChooseMode(0);
        driver.Click(form.Button1);
        CHECK(Memo().size() == 8);
        CHECK(K1 == 1);
        CHECK(N1 == 1);

        StoreSizes(u"3", u"3");
        TypeEntries(form.Edit4, {u"6", u"8"});
        CHECK(K1 == 3);
        CHECK(Set1 == Of({6, 8, 100})); // the 4 went with the default load
    }
}

TEST_SUITE("announcements")
{
    // What the user did not move to is told to a screen reader once a handler is done:
    // the lines it appended, as one message, and the element an echo just took.
    TEST_CASE_FIXTURE(Window, "the report's new lines are announced as one message")
    {
        const auto joined = [](const Lines &lines) {
            std::u16string text;
            for (const std::u16string &line : lines)
                text += (text.empty() ? u"" : u"\n") + line;
            return text;
        };
        CHECK(driver.LastAnnouncement() == u"");
        ChooseMode(0);
        driver.Click(form.Button1);
        CHECK(driver.LastAnnouncement() == joined(DefaultReport));
        driver.Click(form.Button3);
        CHECK(driver.LastAnnouncement() == u"Пересечение:\n100");
        // The memo itself keeps its lines one by one.
        CHECK(Memo() == DefaultReport + Lines{u"Пересечение:", u"100"});
        driver.Click(form.Button1);
        CHECK(driver.LastAnnouncement() == joined(DefaultReport));
    }

    TEST_CASE_FIXTURE(Window, "each accepted element is announced as its echo shows it")
    {
        StoreSizes(u"3", u"1");
        driver.Click(form.Button5);
        const struct
        {
            const char *what;
            std::u16string_view typed;
            std::u16string_view echo;
        } rows[]{
            {"the first element", u"5", u"5"},
            {"a second one", u"17", u"517"},
            {"one with a leading zero, as typed", u"08", u"51708"},
        };
        for (const auto &row : rows) {
            INFO(row.what);
            TypeEntries(form.Edit4, {row.typed});
            CHECK(driver.Text(form.StaticText1) == row.echo);
            CHECK(driver.LastAnnouncement() == row.typed);
        }
    }
}

TEST_SUITE("dialogs")
{
    TEST_CASE_FIXTURE(Window, "the information dialog stands centred on the screen")
    {
        ChooseMode(1);
        const TDialog dialog = OnlyDialog([this] { driver.Click(form.Button4); });
        CHECK(dialog.Text == NoSize);
        CAPTURE(dialog.Frame.Left);
        CAPTURE(dialog.Frame.Top);
        CAPTURE(dialog.Frame.Width);
        CAPTURE(dialog.Frame.Height);
        CHECK(CentredOn(dialog.Frame, dialog.Screen, driver.PlacementAllowance()));
    }

    TEST_CASE_FIXTURE(Window,
                      "a long text in the error box is cut in the middle and fits the screen")
    {
        std::u16string digits(3000, u'1');
        std::u16string emoji;
        for (int i = 0; i < 150; ++i)
            emoji += u"\U0001F600";
        for (const std::u16string &text : {digits, emoji}) {
            StoreSizes(u"1", u"0");
            driver.Click(form.Button5);
            form.Edit4.SetText(text);
            const TDialog dialog = OnlyDialog([this] { Enter(form.Edit4); });
            CHECK(dialog.Text.find(u'…') != std::u16string::npos);
            CHECK(dialog.Text.substr(0, 3) == text.substr(0, 2).insert(0, u"'"));
            CHECK(dialog.Text.ends_with(u"' is not a valid integer value."));
            CHECK(dialog.Frame.Left >= dialog.Screen.Left);
            CHECK(dialog.Frame.Left + dialog.Frame.Width
                  <= dialog.Screen.Left + dialog.Screen.Width);
            CHECK(dialog.Frame.Top + dialog.Frame.Height
                  <= dialog.Screen.Top + dialog.Screen.Height);
            for (std::size_t i = 0; i < dialog.Text.size(); ++i) {
                const char16_t c = dialog.Text[i];
                const bool high = c >= 0xD800 && c <= 0xDBFF;
                const bool low = c >= 0xDC00 && c <= 0xDFFF;
                CHECK_FALSE(low); // each high surrogate takes its low one along below
                if (high) {
                    REQUIRE(i + 1 < dialog.Text.size());
                    CHECK((dialog.Text[i + 1] >= 0xDC00 && dialog.Text[i + 1] <= 0xDFFF));
                    ++i;
                }
            }
            CHECK(K1 == 0);
        }
    }
}

TEST_SUITE("texts")
{
    TEST_CASE_FIXTURE(Window, "every text stands whole in its control, in its design's weight")
    {
        ChooseMode(1);
        // Echoes longer than the boxes the design gives them.
        StoreSizes(u"3", u"3");
        driver.Click(form.Button5);
        TypeEntries(form.Edit4, {u"-2147483648", u"2147483647", u"$7FFFFFFF"});
        driver.Click(form.Button6);
        TypeEntries(form.Edit6, {u"0x7FFFFFFF", u"+100", u"99999"});
        const struct
        {
            const TControl &control;
            bool bold;
        } rows[]{
            {form.Label1, true},        {form.Button1, false},     {form.Button2, false},
            {form.Button3, true},       {form.RadioGroup1, false}, {form.Label3, false},
            {form.Label2, false},       {form.Label4, false},      {form.Button4, false},
            {form.StaticText1, false},  {form.StaticText2, false}, {form.Button5, false},
            {form.Button6, false},
        };
        for (const auto &row : rows) {
            const std::vector<TTextPlace> places = driver.Places(row.control);
            CHECK_FALSE(places.empty());
            for (const TTextPlace &place : places) {
                INFO(Described(place));
                CHECK(place.Whole());
                CHECK(place.Bold == row.bold);
            }
        }
    }

    TEST_CASE_FIXTURE(Window, "every dialog's text and button stand whole")
    {
        const struct
        {
            const char *what;
            std::u16string size;
            std::u16string entry; // none for the sizes' button
            std::u16string text;
        } rows[]{
            {"the set is complete", u"0", u"1", Full},
            {"the sizes are missing", u"0", u"", NoSize},
            {"Latin letters refused", u"3", u"abc", Refused(u"abc")},
            {"a Cyrillic letter refused", u"3", u"Ж", Refused(u"Ж")},
            {"fullwidth digits refused", u"3", u"１２", Refused(u"１２")},
        };
        for (const auto &row : rows) {
            INFO(row.what);
            StoreSizes(row.size, row.size);
            driver.Click(form.Button5);
            const TDialog dialog = OnlyDialog([&] {
                if (row.entry.empty()) {
                    form.Edit1.Clear();
                    driver.Click(form.Button4);
                } else {
                    Replace(form.Edit4, row.entry);
                    driver.Press(TKey::Enter);
                }
            });
            CHECK(dialog.Text == row.text);
            CHECK(dialog.Places.size() == 2);
            for (const TTextPlace &place : dialog.Places) {
                INFO(Described(place));
                CHECK(place.Whole());
            }
        }
    }
}

TEST_SUITE("window library")
{
    // A window of one edit whose key handler turns "a" into "b" and swallows "x".
    constexpr TControlDesign OneEdit[]{
        {TControlKind::Edit, "Edit1", "Form1", 8, 8, 120, 21, u"", {}, 0},
    };
    const TFormDesign OneEditDesign{"Form1", u"Keys",          40, 40,     200,
                                    100,     u"MS Sans Serif", {}, OneEdit};

    struct ReplacingForm : TForm
    {
        TEdit Edit1{*this, "Edit1"};
        std::u16string seen;

        ReplacingForm()
            : TForm(OneEditDesign)
        {
            OnKeyPress(Edit1, [this](char16_t &Key) {
                seen += Key;
                if (Key == u'a')
                    Key = u'b';
                else if (Key == u'x')
                    Key = 0;
            });
        }
    };

    TEST_CASE("a key handler may replace a character or swallow it")
    {
        ReplacingForm form;
        TFormDriver driver(form);
        driver.Type(form.Edit1, u"axc");
        driver.Press(TKey::Enter);
        CHECK(driver.Text(form.Edit1) == u"bc");
        CHECK(form.seen == u"axc\r");
    }

    TEST_CASE("typing goes on at the end of an edit's text, wherever the click fell in it")
    {
        ReplacingForm form;
        TFormDriver driver(form);
        // Wider than the edit: a click in its middle falls inside the text.
        const std::u16string text = u"1234567890123456789012345678901234567890";
        form.Edit1.SetText(text);
        driver.Type(form.Edit1, u"c");
        CHECK(driver.Text(form.Edit1) == text + u"c");
    }

    TEST_CASE("Ctrl with Enter gives the key handler 10, on the keypad too")
    {
        for (TKey key : {TKey::CtrlEnter, TKey::CtrlKeypadEnter}) {
            ReplacingForm form;
            TFormDriver driver(form);
            form.Edit1.SetFocus();
            driver.Press(key);
            CHECK(form.seen == u"\n");
        }
    }
}
