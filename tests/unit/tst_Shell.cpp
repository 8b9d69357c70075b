// SPDX-License-Identifier: MIT
#include "Shell.h"

#include "Convert.h"
#include "Exception.h"
#include "SetFormat.h"
#include "Utf.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// RecordBox is a plain function with no captures, so what it receives has to be kept in a variable
// that outlives the call. It outlives a test case as well, so the cases that use RunHandler clear
// it first; otherwise boxes left by an earlier case or subcase would be counted again.
std::vector<std::u16string> shownBoxes;

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Every surrogate is one half of a pair in its right order.
bool IsWellFormed(const std::u16string &text)
{
    // A sound pair is consumed in one turn, because the extra step passes over its low half. A low
    // surrogate met at the top of the loop therefore has no high one before it. D83D DE00 passes,
    // DE00 D83D fails on its first unit, and a D83D at the very end fails for want of a next unit.
    // An empty text counts as well formed.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i])) {
            if (i + 1 == text.size() || !IsLowSurrogate(text[i + 1]))
                return false;
            ++i;
        } else if (IsLowSurrogate(text[i])) {
            return false;
        }
    }
    return true;
}

std::u16string Repeated(const std::u16string &part, std::size_t times)
{
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

// The box handed to RunHandler here records what it was asked to show.
void RecordBox(std::u16string_view text)
{
    // The view is copied into a string of its own, since the text it points to need not live on
    // after the handler has returned.
    shownBoxes.emplace_back(text);
}

} // namespace

TEST_CASE("the title is the file name cut at its first dot, lower case after the first letter")
{
    struct Row
    {
        const char *what;
        std::u16string path;
        std::u16string title;
    };
    // The folder goes first, then everything from the first dot on, then the case changes:
    // C:/Programs/MY.PROG.EXE gives MY.PROG.EXE, then MY, then My. The first character is never
    // changed, not even raised, so setclass stays as it is. In the row of characters outside the
    // ranges, a leading x takes up that exempt place, so the characters under test all stand where
    // capitals are lowered.
    const Row rows[] = {
        {"cut at the first dot, the rest lower case", u"C:/Programs/MY.PROG.EXE", u"My"},
        {"a Windows path", u"C:\\Programs\\MY.PROG.EXE", u"My"},
        {"a POSIX path", u"/usr/bin/MY.PROG.EXE", u"My"},
        {"a name without a folder", u"MY.PROG.EXE", u"My"},
        {"a plain name", u"/usr/bin/setclass", u"setclass"},
        {"the first character keeps its case", u"SetClass", u"Setclass"},
        {"Cyrillic letters", u"/opt/МНОЖЕСТВО.exe", u"Множество"},
        {"Cyrillic Ё and hard sign", u"C:\\ПОДЪЁМ.EXE", u"Подъём"},
        {"Я, the last capital of the Cyrillic range", u"C:\\ЯЯЯ.EXE", u"Яяя"},
        {"А, the first capital of the Cyrillic range", u"C:\\ААА.EXE", u"Ааа"},
        {"Z, the last capital of the Latin range", u"/opt/ZZZ", u"Zzz"},
        {"A, the first capital of the Latin range", u"/opt/AAA", u"Aaa"},
        {"the characters just outside both ranges keep their case", u"/opt/x@[`{ЀЏа", u"x@[`{ЀЏа"},
        {"dots in the folder do not count", u"/opt/set.class/Prog", u"Prog"},
        {"dots in a Windows folder do not count", u"C:\\set.class\\Prog", u"Prog"},
        {"a name that starts with a dot", u"/tmp/.hidden", u""},
        {"a single letter", u"X", u"X"},
    };
    for (const Row &row : rows) {
        // Doctest runs the whole test case again for each subcase and tells subcases on one line
        // apart by their names. Every row needs a name of its own, as a second row with the same
        // name would be taken as already run.
        SUBCASE(row.what)
        {
            CHECK(TitleFromFileName(row.path) == row.title);
        }
    }
}

TEST_CASE("the error box adds a full stop when the last character sorts after it")
{
    struct Row
    {
        const char *what;
        std::u16string message;
        std::u16string shown;
    };
    // The rule compares character codes and knows nothing of punctuation. An exclamation mark
    // (0x21) sorts before the full stop (0x2E) and gets none, while a slash (0x2F) sorts just
    // after it and does. An empty message has no last character to compare and must come back
    // empty.
    const Row rows[] = {
        {"a letter at the end gets a full stop", u"'abc' is not a valid integer value",
         u"'abc' is not a valid integer value."},
        {"an empty text quoted", u"'' is not a valid integer value",
         u"'' is not a valid integer value."},
        {"a full stop at the end stays alone", u"Done.", u"Done."},
        {"a character before the full stop gets none", u"Stop!", u"Stop!"},
        {"a character after the full stop gets one", u"a/", u"a/."},
        {"markup is shown as typed", u"'<b>1</b>' is not a valid integer value",
         u"'<b>1</b>' is not a valid integer value."},
        {"a Cyrillic letter gets one", u"Сбой", u"Сбой."},
        {"an empty message stays empty", u"", u""},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(ErrorBoxText(row.message) == row.shown);
        }
    }
}

TEST_CASE("a text that fits the box is shown unchanged")
{
    struct Row
    {
        const char *what;
        std::u16string text;
    };
    // The limit counts UTF-16 units, not characters, and is inclusive. A hundred emoji take two
    // units each, so they come to exactly 200 and must pass without an ellipsis.
    const Row rows[] = {
        {"empty", u""},
        {"short", u"'abc' is not a valid integer value."},
        {"exactly the limit", std::u16string(200, u'1')},
        {"a hundred emoji, exactly the limit", Repeated(u"\U0001F600", 100)},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(ShortenedForBox(row.text) == row.text);
        }
    }
}

TEST_CASE("a long text keeps both ends around an ellipsis")
{
    // The text is 1 + 2 * 16383 + 32 = 32799 units long, far over the limit of 200.
    const std::u16string text = u"'" + Repeated(u"1 ", 16383) + u"x' is not a valid integer value.";

    const std::u16string shown = ShortenedForBox(text);

    // A hundred units from each end plus the ellipsis make 201, so a shortened text is one unit
    // longer than the longest text left alone. Finding the ellipsis at 100 from both directions
    // shows that there is exactly one.
    CHECK(shown.size() == 201);
    CHECK(shown.find(u'…') == 100);
    CHECK(shown.rfind(u'…') == 100);
    CHECK(shown.substr(0, 100) == text.substr(0, 100));
    CHECK(shown.substr(101) == text.substr(text.size() - 100));
    CHECK(shown.substr(0, 6) == u"'1 1 1");
    const std::u16string end = u" x' is not a valid integer value.";
    CHECK(shown.substr(shown.size() - end.size()) == end);
}

TEST_CASE("the characters kept at each end can be chosen")
{
    // The two numbers are the units kept at the start and at the end, and they may differ.
    // Together they are also the limit: 5 and 5 cover all ten letters, so nothing is cut and no
    // ellipsis appears.
    CHECK(ShortenedForBox(u"abcdefghij", 2, 2) == u"ab…ij");
    CHECK(ShortenedForBox(u"abcdefghij", 2, 3) == u"ab…hij");
    CHECK(ShortenedForBox(u"abcdefghij", 5, 5) == u"abcdefghij");
}

TEST_CASE("shortening never splits a surrogate pair")
{
    const std::u16string emoji = u"\U0001F600";
    struct Row
    {
        const char *what;
        std::u16string text;
    };
    // Pairs start at even positions in the first row, so cuts at 100 and 200 of its 300 units fall
    // between them. A letter in front moves the pairs to odd positions, and the head's cut at 100
    // lands inside one. A letter behind makes 301 units, so the tail would start at 201, inside a
    // pair. With both letters each end loses a unit, which leaves 99 + 1 + 99 = 199.
    const Row rows[] = {
        {"150 emoji, cut between pairs", Repeated(emoji, 150)},
        {"a letter then 150 emoji, the first cut inside a pair", u"a" + Repeated(emoji, 150)},
        {"150 emoji then a letter, the second cut inside a pair", Repeated(emoji, 150) + u"a"},
        {"a letter around 150 emoji, both cuts inside a pair", u"a" + Repeated(emoji, 150) + u"a"},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            const std::u16string shown = ShortenedForBox(row.text);
            CHECK(IsWellFormed(shown));
            CHECK(shown.size() <= 201);
            const std::size_t ellipsis = shown.find(u'…');
            // The test has to stop here if there is no ellipsis: npos + 1 wraps round to 0, and
            // the tail taken below would then be the whole text.
            REQUIRE(ellipsis != std::u16string::npos);
            CHECK(shown.rfind(u'…') == ellipsis);
            // Each end is the original's, shorter by at most the half pair left out.
            const std::u16string head = shown.substr(0, ellipsis);
            const std::u16string tail = shown.substr(ellipsis + 1);
            CHECK(row.text.substr(0, head.size()) == head);
            CHECK(row.text.substr(row.text.size() - tail.size()) == tail);
            // An end may give up one unit to keep a pair whole, but no more, hence 99 and not 100.
            CHECK(head.size() >= 99);
            CHECK(tail.size() >= 99);
        }
    }
}

namespace {

// A character a unit wide, as a box with a fixed-pitch face would measure it.
int Characters(std::u16string_view run)
{
    return static_cast<int>(run.size());
}

// The width of the widest run between spaces.
int WidestRun(const std::u16string &text)
{
    int widest = 0;
    std::size_t start = 0;
    // Each space closes a run and the next one starts just after it, so neighbouring spaces give
    // runs of width 0. The last run has no space behind it and is measured after the loop: in "ab
    // cde" the loop finds 2 and the return compares it with 3. A text without spaces is one run.
    for (std::size_t end; (end = text.find(u' ', start)) != std::u16string::npos; start = end + 1)
        widest = std::max(widest, static_cast<int>(end - start));
    return std::max(widest, static_cast<int>(text.size() - start));
}

const std::u16string Message = u"' is not a valid integer value.";

} // namespace

TEST_CASE("the error box's text is cut until its widest run fits the room, its message whole")
{
    struct Row
    {
        const char *what;
        std::u16string text;
        int room;
        std::u16string shown;
    };
    const std::u16string ones(3000, u'1');
    const std::u16string after = u"' is not a valid integer value, nor ever will be.";
    // The first cut keeps 100 units at each end: the quote and 99 ones, then 69 ones and the 31
    // units of Message. Its widest run is 100 + 1 + 69 + 1 = 171, counting the ellipsis and the
    // closing quote, so a room of 171 takes it. At 170 the ends drop to 96 units and the run to
    // 163. At 40 the head has 32 units, but the tail keeps three ones before the whole message, a
    // run of 37. A room of 1 still gets a run of 9, as the cutting ends there.
    const Row rows[] = {
        {"a text whose runs fit stays as it is", u"'abc" + Message, 40, u"'abc" + Message},
        {"a long run fits at once, as ShortenedForBox cuts it", u"'" + ones + Message, 300,
         u"'" + ones.substr(0, 99) + u"…" + ones.substr(0, 69) + Message},
        {"a run exactly as wide as the room fits", u"'" + ones + Message, 171,
         u"'" + ones.substr(0, 99) + u"…" + ones.substr(0, 69) + Message},
        {"a run one wider than the room is cut further", u"'" + ones + Message, 170,
         u"'" + ones.substr(0, 95) + u"…" + ones.substr(0, 65) + Message},
        {"the cut narrows step by step until the run fits", u"'" + ones + Message, 40,
         u"'" + ones.substr(0, 31) + u"…111" + Message},
        {"a room nothing fits stops at four characters", u"'" + ones + Message, 1,
         u"'111…111" + Message},
        {"longer words after the quoted text stay whole", u"'" + ones + after, 40,
         u"'" + ones.substr(0, 31) + u"…111" + after},
        {"without a quote both ends are kept alike", u"x" + ones + u".", 1, u"x111…111."},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            const std::u16string shown = FittedForBox(row.text, row.room, Characters);
            CHECK(shown == row.shown);
        }
    }
}

TEST_CASE("the fitted text never splits a surrogate pair, and its runs fit where they can")
{
    const std::u16string emoji = Repeated(u"\U0001F600", 1500);
    // The smallest room is still wide enough for the shortest cut, so the width check can hold for
    // every room here. The opening quote puts the pairs at odd positions, where a cut at an even
    // length would fall inside one.
    for (const int room : {300, 120, 60, 40, 20}) {
        CAPTURE(room);
        const std::u16string shown = FittedForBox(u"'" + emoji + Message, room, Characters);
        CHECK(IsWellFormed(shown));
        // An entire emoji right before the closing quote shows that the tail did not start on half
        // a pair and that the message behind it is whole.
        CHECK(shown.ends_with(u"\U0001F600" + Message.substr(0, 1) + Message.substr(1)));
        CHECK(WidestRun(shown) <= room);
    }
}

TEST_CASE("UTF-16 becomes UTF-8, a lone surrogate U+FFFD")
{
    struct Row
    {
        const char *what;
        std::u16string utf16;
        std::string utf8;
    };
    const Row rows[] = {
        {"empty", u"", ""},
        {"ASCII", u"abc", "abc"},
        {"Cyrillic letters of two bytes", u"Сбой", "\xD0\xA1\xD0\xB1\xD0\xBE\xD0\xB9"},
        {"the largest of two bytes", u"\u07FF", "\xDF\xBF"},
        {"an ellipsis of three bytes", u"…", "\xE2\x80\xA6"},
        {"a surrogate pair becomes four bytes", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"the largest code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"a lone high surrogate at the end", std::u16string{u'a', char16_t(0xD83D)},
         "a\xEF\xBF\xBD"},
        {"a low surrogate before its high one", std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an embedded null is kept", std::u16string{u'a', u'\0', u'b'}, std::string("a\0b", 3)},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(ToUtf8(row.utf16) == row.utf8);
            // Replacing a lone surrogate loses its value, so the way back is tried only for rows
            // whose expected bytes hold no U+FFFD.
            if (row.utf8.find("\xEF\xBF\xBD") == std::string::npos)
                CHECK(FromUtf8(ToUtf8(row.utf16)) == row.utf16);
        }
    }
}

TEST_CASE("UTF-8 becomes UTF-16")
{
    struct Row
    {
        const char *what;
        std::string utf8;
        std::u16string utf16;
    };
    const Row rows[] = {
        {"empty", "", u""},
        {"ASCII", "'abc' is not a valid integer value", u"'abc' is not a valid integer value"},
        {"Cyrillic letters of two bytes", "\xD0\xA1\xD0\xB1\xD0\xBE\xD0\xB9", u"Сбой"},
        {"the smallest of two bytes", "\xC2\x80", u"\u0080"},
        {"an ellipsis of three bytes", "\xE2\x80\xA6", u"…"},
        {"the largest of three bytes", "\xEF\xBF\xBF", u"\uFFFF"},
        {"an emoji of four bytes becomes a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"the largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"an embedded null is kept", std::string("a\0b", 3), std::u16string{u'a', u'\0', u'b'}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(FromUtf8(row.utf8) == row.utf16);
        }
    }
}

TEST_CASE("malformed UTF-8 becomes U+FFFD, one for each byte that starts nothing whole")
{
    struct Row
    {
        const char *what;
        std::string utf8;
        std::u16string utf16;
    };
    // After a failure decoding goes on at the very next byte, not after the whole broken sequence.
    // In E2 80 z the E2 lacks its third byte and gives one U+FFFD, the 80 starts nothing and gives
    // another, and z is read as usual. The letter after an escape is z because \x takes in every
    // hex digit that follows, so an a there would become part of the number.
    const Row rows[] = {
        {"a lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"a lead byte at the end", "a\xD0", u"a\uFFFD"},
        {"a lead byte before an ASCII character", "\xD0z", u"\uFFFDz"},
        {"three bytes cut after two", "\xE2\x80z", u"\uFFFD\uFFFDz"},
        {"four bytes cut after three", "\xF0\x9F\x98", u"\uFFFD\uFFFD\uFFFD"},
        {"an overlong slash of two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"an overlong slash of three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"an overlong of four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a lead byte F5, which starts nothing", "\xF5\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"a lead byte F8, which starts nothing", "\xF8\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a byte FF", "\xFF\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
        {"valid text after malformed is kept", "\xFF\xD0\xA1", u"\uFFFDС"},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(FromUtf8(row.utf8) == row.utf16);
        }
    }
}

TEST_CASE("an error in a handler ends it and is shown in the error box")
{
    shownBoxes.clear();
    std::vector<std::string> steps;

    // StrToInt throws on "abc", so "second" is never recorded. RunHandler must catch the error
    // itself, or the calls after it would not be reached.
    RunHandler(
        [&steps] {
            steps.push_back("first");
            StrToInt(u"abc");
            steps.push_back("second");
        },
        RecordBox);
    RunHandler([&steps] { steps.push_back("next handler"); }, RecordBox);
    // The text of a standard exception is taken as UTF-8, so these bytes come out as Cyrillic
    // letters. An Exception carries UTF-16, and its lone surrogate reaches the box unchanged; as
    // DC00 sorts after the full stop, one is added there too.
    RunHandler([] { throw std::runtime_error("\xD0\xA1\xD0\xB1\xD0\xBE\xD0\xB9"); }, RecordBox);
    RunHandler([] { throw Exception(u"Сбой " + std::u16string{char16_t(0xDC00)}); }, RecordBox);

    CHECK(steps == std::vector<std::string>{"first", "next handler"});
    // Three boxes for four handlers, as the second one throws nothing. The count is required,
    // because the lines below index into the vector.
    REQUIRE(shownBoxes.size() == 3);
    CHECK(shownBoxes[0] == u"'abc' is not a valid integer value.");
    CHECK(shownBoxes[1] == u"Сбой.");
    CHECK(shownBoxes[2] == u"Сбой " + std::u16string{char16_t(0xDC00), u'.'});
}

TEST_CASE("a handler that raises nothing shows no box")
{
    shownBoxes.clear();
    bool ran = false;
    RunHandler([&ran] { ran = true; }, RecordBox);
    CHECK(ran);
    CHECK(shownBoxes.empty());
}

TEST_CASE("the error box shows the refused text as it was typed")
{
    struct Row
    {
        const char *what;
        std::u16string text;
        std::u16string shown;
    };
    // The typed text is put into the message as data: %s and %1 must not be taken for places to
    // fill in. The lone surrogates show that the text stays UTF-16 all the way, since a pass
    // through ToUtf8 would turn them into U+FFFD.
    const Row rows[] = {
        {"an empty edit", u"", u"'' is not a valid integer value."},
        {"Cyrillic letters", u"пять", u"'пять' is not a valid integer value."},
        {"a typed %s", u"%s", u"'%s' is not a valid integer value."},
        {"a typed %1", u"%1", u"'%1' is not a valid integer value."},
        {"an emoji", u"\U0001F600", u"'\U0001F600' is not a valid integer value."},
        {"a lone high surrogate", std::u16string{char16_t(0xD800)},
         u"'" + std::u16string{char16_t(0xD800)} + u"' is not a valid integer value."},
        {"a lone low surrogate between letters", std::u16string{u'a', char16_t(0xDE00), u'z'},
         u"'a" + std::u16string{char16_t(0xDE00)} + u"z' is not a valid integer value."},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            shownBoxes.clear();
            RunHandler([&row] { StrToInt(row.text); }, RecordBox);
            REQUIRE(shownBoxes.size() == 1);
            CHECK(shownBoxes[0] == row.shown);
        }
    }
}

TEST_CASE("a design that lacks a control is told in one sentence naming both")
{
    const std::string message = MissingControlMessage("Form1", "Edit9");

    CHECK(message == "The design of Form1 has no control Edit9 of the kind its window names.");
    CHECK(message.find('\n') == std::string::npos);
    // The number is written out so that a change to the constant fails here, even where code that
    // uses it by name would still compile.
    CHECK(MissingControlStatus == 3);
}
