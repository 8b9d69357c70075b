// The window's behaviour, driven as a user drives it, through the test driver of
// the window library the build picked.
#include "FormDriver.h"
#include "Unit4.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

namespace doctest {
// A specialisation has to be declared before the first check that would instantiate it, hence its
// place above the cases.
template <>
struct StringMaker<std::u16string>
{
    static String convert(const std::u16string &text)
    {
        std::string utf8 = "\"";
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            // The pair D801 DC00 gives 0x10000 + 0x400 + 0 = 0x10400; the increment inside the
            // expression consumes the second unit.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            if (c < 0x80) {
                utf8 += char(c);
            } else if (c < 0x800) {
                utf8 += char(0xC0 | c >> 6);
                utf8 += char(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                // Four, six and six bits: 0x20AC becomes E2 82 AC.
                utf8 += char(0xE0 | c >> 12);
                utf8 += char(0x80 | (c >> 6 & 0x3F));
                utf8 += char(0x80 | (c & 0x3F));
            } else {
                // Three bits, then three times six: 0x10400 becomes F0 90 90 80.
                utf8 += char(0xF0 | c >> 18);
                utf8 += char(0x80 | (c >> 12 & 0x3F));
                utf8 += char(0x80 | (c >> 6 & 0x3F));
                utf8 += char(0x80 | (c & 0x3F));
            }
        }
        return (utf8 + "\"").c_str();
    }
};
template <>
struct StringMaker<TRect>
{
    static String convert(const TRect &r)
    {
        // Position first, then size: Button1 prints as "44, 304, 75 x 25".
        return (std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Width) + " x "
                + std::to_string(r.Height))
            .c_str();
    }
};
} // namespace doctest

namespace {

using Lines = std::vector<std::u16string>;

// The unit's state outlives a window: each case starts from the program's start,
// before its window is made.
struct ProgramState
{
    ProgramState()
    {
        N1 = N2 = K1 = K2 = 0;
        // Null again, so a WorkSet found later in a case was made by that case's own window.
        WorkSet.reset();
        HeirSet.reset();
        Set1 = Set2 = UnionSet = CrossSet = EmptySet;
    }
};

struct Window : ProgramState
{
    TForm1 form;
    // Declared after form, which must be constructed before the driver is bound to it.
    TFormDriver driver{form};

    void EnterSizes(std::u16string_view size1, std::u16string_view size2)
    {
        // The size fields sit on Panel2, which stays hidden until item 1 is chosen.
        driver.ClickItem(form.RadioGroup1, 1);
        driver.Type(form.Edit1, size1);
        driver.Type(form.Edit3, size2);
        driver.Click(form.Button4);
    }
};

// Both sizes read 1 although each case starts with N1 and N2 at 0: the default mode has to set
// them before Button1Click prints them.
const Lines DefaultReport{
    u" 1 множество: ", u" Кол-во элементов 1 множества: 1", u"100",
    u" 2 множество: ", u" Кол-во элементов 2 множества: 1", u"100",
    u" Объединение : ", u"100",
};

} // namespace

TEST_CASE_FIXTURE(Window, "at start the window stands at its place, with no mode and the entry panel hidden")
{
    CHECK(driver.Frame() == TRect{85, 95, 615, 381});
    CHECK(driver.Active());
    CHECK(driver.Focused() == "Button1");
    CHECK(form.RadioGroup1.ItemIndex() == -1);
    CHECK_FALSE(driver.Visible(form.Panel2));
    // The design holds "St" and "St2" here, so empty labels show that FormActivate has run.
    CHECK(driver.Text(form.StaticText1).empty());
    CHECK(driver.Text(form.StaticText2).empty());
    CHECK(driver.Text(form.RadioGroup1) == u"Выберите режим");
    CHECK(driver.Geometry(form.Button1) == TRect{44, 304, 75, 25});
    CHECK(driver.Geometry(form.Memo1) == TRect{344, 32, 241, 305});
    // Positions count from the parent: Edit4 is measured inside Panel2, and Edit3 inside Panel1,
    // itself on Panel2.
    CHECK(driver.Geometry(form.Edit4) == TRect{176, 128, 49, 21});
    CHECK(driver.Geometry(form.Edit3) == TRect{208, 32, 49, 21});
}

TEST_CASE_FIXTURE(Window, "the mode shows and hides the entry panel")
{
    driver.ClickItem(form.RadioGroup1, 1);
    CHECK(form.RadioGroup1.ItemIndex() == 1);
    CHECK(driver.Visible(form.Panel2));
    CHECK(driver.Visible(form.Edit1));
    // Choosing the chosen item again must not toggle the panel: if the handler runs, it hides the
    // panel and shows it again, as the index is still 1.
    driver.ClickItem(form.RadioGroup1, 1);
    CHECK(driver.Visible(form.Panel2));
    driver.ClickItem(form.RadioGroup1, 0);
    CHECK_FALSE(driver.Visible(form.Panel2));
}

TEST_CASE_FIXTURE(Window, "the arrow keys move the radio group's selection")
{
    driver.ClickItem(form.RadioGroup1, 0);
    // Keys go to the focused control, so the arrows would prove nothing if the click had not moved
    // the focus here.
    REQUIRE(driver.Focused() == "RadioGroup1");
    driver.Press(TKey::Right);
    CHECK(form.RadioGroup1.ItemIndex() == 1);
    CHECK(driver.Visible(form.Panel2));
    driver.Press(TKey::Left);
    CHECK(form.RadioGroup1.ItemIndex() == 0);
    CHECK_FALSE(driver.Visible(form.Panel2));
}

TEST_CASE_FIXTURE(Window, "Tab and Shift+Tab follow the tab order, into the panels")
{
    // Focus starts on Button1, so five steps make a full round. Panel2 is hidden and its controls
    // are skipped.
    const std::vector<std::string> hidden{"Button2", "Button3", "RadioGroup1", "Memo1", "Button1"};
    for (const std::string &name : hidden) {
        driver.Press(TKey::Tab);
        CHECK(driver.Focused() == name);
    }
    // The click leaves the focus on the radio group, so the next round begins at Memo1. Panel1
    // comes first within Panel2, and Edit3 precedes Edit1 by its tab order; the static texts have
    // order numbers but take no focus.
    driver.ClickItem(form.RadioGroup1, 1);
    const std::vector<std::string> shown{"Memo1", "Edit3", "Edit1", "Button4", "Edit4",
                                         "Edit6", "Button5", "Button6", "Button1"};
    for (const std::string &name : shown) {
        driver.Press(TKey::Tab);
        CHECK(driver.Focused() == name);
    }
    driver.Press(TKey::ShiftTab);
    CHECK(driver.Focused() == "Button6");
}

TEST_CASE_FIXTURE(Window, "the default data give both sets, their union and their intersection")
{
    driver.ClickItem(form.RadioGroup1, 0);
    driver.Click(form.Button1);
    CHECK(driver.Lines(form.Memo1) == DefaultReport);
    // Adds a heading and the common member 100 below the report, which must stay as it was.
    driver.Click(form.Button3);
    Lines withIntersection = DefaultReport;
    withIntersection.push_back(u"Пересечение:");
    withIntersection.push_back(u"100");
    CHECK(driver.Lines(form.Memo1) == withIntersection);
}

TEST_CASE_FIXTURE(Window, "Enter or Space on a focused push button presses it")
{
    driver.ClickItem(form.RadioGroup1, 0);
    driver.Press(TKey::ShiftTab); // Button3
    driver.Press(TKey::ShiftTab); // Button2
    driver.Press(TKey::ShiftTab); // Button1
    REQUIRE(driver.Focused() == "Button1");
    driver.Press(TKey::Enter);
    CHECK(driver.Lines(form.Memo1) == DefaultReport);
    driver.Press(TKey::Tab);
    driver.Press(TKey::Tab);
    REQUIRE(driver.Focused() == "Button3");
    driver.Press(TKey::Space);
    // The report itself already ends in "100", so only the size, 8 + 2 lines, proves that Space
    // pressed the button.
    CHECK(driver.Lines(form.Memo1).back() == u"100");
    CHECK(driver.Lines(form.Memo1).size() == DefaultReport.size() + 2);
}

TEST_CASE_FIXTURE(Window, "the program's lines cannot be undone")
{
    driver.ClickItem(form.RadioGroup1, 0);
    driver.Click(form.Button1);
    // Gives the memo the focus, so that the undo key reaches it.
    driver.Click(form.Memo1);
    driver.Press(TKey::CtrlZ);
    CHECK(driver.Lines(form.Memo1) == DefaultReport);
}

TEST_CASE_FIXTURE(Window, "typed sets fill one entry per Enter, echoed, until the announced size")
{
    EnterSizes(u"2", u"1");
    CHECK(N1 == 2);
    CHECK(N2 == 1);
    // Sets K1 to 0 and empties the echo before the first entry.
    driver.Click(form.Button5);
    driver.Type(form.Edit4, u"5");
    driver.Press(TKey::Enter);
    CHECK(driver.Text(form.StaticText1) == u"5");
    CHECK(driver.Text(form.Edit4).empty());
    CHECK(driver.Focused() == "Edit4");
    driver.Type(form.Edit4, u"7");
    driver.Press(TKey::Enter);
    // The echo has no separator: this is 5 followed by 7, not the number 57.
    CHECK(driver.Text(form.StaticText1) == u"57");
    CHECK(K1 == 2);

    // With K1 and N1 both 2, this third entry must be refused.
    driver.Type(form.Edit4, u"9");
    const std::vector<TDialog> dialogs = driver.Dialogs([&] { driver.Press(TKey::Enter); });
    // REQUIRE ends the case here if no dialog came, since front() on an empty vector is undefined.
    REQUIRE(dialogs.size() == 1);
    const TDialog &full = dialogs.front();
    CHECK(full.Caption == TApplication::Title());
    CHECK(full.Text == u"Множество заполнено!");
    CHECK_FALSE(full.StopIcon);
    CHECK(full.Buttons == Lines{u"OK"});
    CHECK(full.Modal);
    const int centreX = full.Frame.Left + full.Frame.Width / 2;
    const int centreY = full.Frame.Top + full.Frame.Height / 2;
    // Halving integers drops up to half a pixel on each side, a width of 301 giving 150, so the
    // centres may differ by one.
    CHECK(std::abs(centreX - (full.Screen.Left + full.Screen.Width / 2)) <= 1);
    CHECK(std::abs(centreY - (full.Screen.Top + full.Screen.Height / 2)) <= 1);
    CHECK(driver.Focused() == "Edit4");
    CHECK(K1 == 2);
}

TEST_CASE_FIXTURE(Window, "a refused size shows the error box and changes nothing")
{
    // Only the first size is bad. Its conversion throws before either size is stored, so the valid
    // 1 must not reach N2 either.
    const std::vector<TDialog> dialogs = driver.Dialogs([&] { EnterSizes(u"x", u"1"); });
    REQUIRE(dialogs.size() == 1);
    CHECK(dialogs.front().Caption == TApplication::Title());
    CHECK(dialogs.front().Text == u"'x' is not a valid integer value.");
    CHECK(dialogs.front().StopIcon);
    CHECK(dialogs.front().Buttons == Lines{u"OK"});
    CHECK(N1 == 0);
    CHECK(N2 == 0);
    // The button was clicked last and has the focus back once the box is closed.
    CHECK(driver.Focused() == "Button4");
}

TEST_CASE_FIXTURE(Window, "the key handler gets each character and may replace or swallow it")
{
    std::u16string seen;
    form.OnKeyPress(form.Edit1, [&seen](char16_t &Key) {
        seen += Key;
        // The handler works on the character itself: "axc" is seen whole, but a is entered as b
        // and x, set to 0, is dropped, leaving "bc".
        if (Key == u'a')
            Key = u'b';
        else if (Key == u'x')
            Key = 0;
    });
    driver.ClickItem(form.RadioGroup1, 1);
    driver.Type(form.Edit1, u"axc");
    CHECK(driver.Text(form.Edit1) == u"bc");
    driver.Press(TKey::Enter);
    driver.Press(TKey::KeypadEnter);
    driver.Press(TKey::CtrlEnter);
    // Both Enter keys send a carriage return and Ctrl+Enter a line feed, which the handler sees
    // after the three letters.
    CHECK(seen == std::u16string(u"axc\r\r\n"));
}

TEST_CASE_FIXTURE(Window, "the window is activated once only")
{
    // A second activation would assign a new object. It would be made before the old one is freed,
    // so the two could not share an address and comparing pointers is enough.
    TMnoj *made = WorkSet.get();
    REQUIRE(made);
    // Moves the focus from Button1 to Button3, so that a return to the starting control would be
    // noticed.
    driver.Press(TKey::Tab);
    driver.Press(TKey::Tab);
    driver.SwitchAway();
    CHECK(WorkSet.get() == made);
    CHECK(driver.Focused() == "Button3");
    driver.MinimizeAndRestore();
    CHECK(WorkSet.get() == made);
    CHECK(driver.Focused() == "Button3");
    // The program's own dialog also takes the activation away and gives it back when it closes.
    driver.Dialogs([] { ShowMessage(u"проверка"); });
    CHECK(WorkSet.get() == made);
    CHECK(driver.Focused() == "Button3");
}

TEST_CASE_FIXTURE(Window, "Выход ends the event loop with status 0")
{
    // The click runs inside the event loop, whose exit status is the value compared.
    CHECK(driver.RunUntilClosed([&] { driver.Click(form.Button2); }) == 0);
}

TEST_CASE_FIXTURE(Window, "the close box ends the event loop with status 0")
{
    CHECK(driver.RunUntilClosed([&] { driver.CloseBox(); }) == 0);
}

TEST_CASE("the title is the executable's name up to its first dot")
{
    // The expected text is the name of this test's executable, so renaming that one means changing
    // it here too.
    CHECK(TApplication::Title() == std::u16string(u"tst_behaviour"));
}
