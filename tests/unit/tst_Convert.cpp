#include "Convert.h"

#include "SetFormat.h"

#include <doctest/doctest.h>

#include <climits>
#include <string>

namespace {

std::u16string MessageFor(const std::u16string &text)
{
    return u"'" + text + u"' is not a valid integer value";
}

} // namespace

TEST_CASE("StrToInt accepts the forms of one 32-bit integer")
{
    struct Row
    {
        const char *what;
        std::u16string text;
        std::int32_t value;
    };
    const Row rows[] = {
        {"a digit", u"7", 7},
        {"zero", u"0", 0},
        {"leading spaces are skipped", u"   7", 7},
        {"leading zeros", u"00012", 12},
        {"a plus sign", u"+5", 5},
        {"a minus sign", u"-12", -12},
        {"minus zero", u"-0", 0},
        {"spaces before the sign", u"  -3", -3},
        {"the largest decimal", u"2147483647", INT_MAX},
        {"the smallest decimal", u"-2147483648", INT_MIN},
        {"dollar prefix, lower case digits", u"$1f", 31},
        {"0x prefix, upper case digits", u"0x1F", 31},
        {"0X prefix", u"0X1f", 31},
        {"x prefix", u"x1F", 31},
        {"X prefix", u"X10", 16},
        {"spaces before a hexadecimal prefix", u" $A", 10},
        {"hexadecimal zero", u"0x0", 0},
        {"the largest hexadecimal is minus one", u"$FFFFFFFF", -1},
        {"hexadecimal sign bit", u"$80000000", INT_MIN},
        {"hexadecimal largest positive", u"0x7fffffff", INT_MAX},
        {"hexadecimal leading zeros do not count", u"$0000000000FFFFFFFF", -1},
        {"decimal leading zeros do not count", u"-000000000002147483648", INT_MIN},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(StrToInt(row.text) == row.value);
        }
    }
}

TEST_CASE("StrToInt refuses every other text, quoting it in the message")
{
    struct Row
    {
        const char *what;
        std::u16string text;
    };
    const Row rows[] = {
        {"empty", u""},
        {"a space", u" "},
        {"spaces only", u"    "},
        {"a trailing space", u"7 "},
        {"a tab is not a space", u"\t7"},
        {"a no-break space is not a space", u"\u00A07"},
        {"a trailing line break", u"7\n"},
        {"letters", u"abc"},
        {"digits then letters", u"12abc"},
        {"a lone plus", u"+"},
        {"a lone minus", u"-"},
        {"two signs", u"--5"},
        {"a space after the sign", u"- 5"},
        {"a thousands separator", u"1,000"},
        {"a decimal point", u"1.5"},
        {"an exponent", u"1e3"},
        {"one past the largest decimal", u"2147483648"},
        {"one past the smallest decimal", u"-2147483649"},
        {"far out of range", u"99999999999999999999999999"},
        {"one past the largest hexadecimal", u"$100000000"},
        {"hexadecimal far out of range", u"0xFFFFFFFFFFFFFFFFFFFF"},
        {"a lone dollar", u"$"},
        {"a lone 0x", u"0x"},
        {"a lone x", u"x"},
        {"a minus before a hexadecimal prefix", u"-$5"},
        {"a plus before a hexadecimal prefix", u"+$5"},
        {"a minus before 0x", u"-0x5"},
        {"a sign after a hexadecimal prefix", u"$-5"},
        {"a space after a hexadecimal prefix", u"$ 5"},
        {"a hexadecimal digit without a prefix", u"1F"},
        {"a letter past F", u"0x1G"},
        {"two prefixes", u"0x$5"},
        {"fullwidth digits", u"１２"},
        {"Arabic-Indic digits", u"١٢"},
        {"superscript digit", u"²"},
        {"Cyrillic letters", u"пять"},
        {"Cyrillic a that looks like a hexadecimal digit", u"$а"},
        {"an embedded null", std::u16string{u'\0', u'1'}},
        {"a format placeholder", u"%s"},
        {"a Qt placeholder", u"%1"},
        {"a plural placeholder", u"%n"},
        {"markup", u"<b>1</b>"},
        {"a lone surrogate", std::u16string{u'7', char16_t(0xD800)}},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            try {
                StrToInt(row.text);
                FAIL("the text was accepted");
            } catch (const EConvertError &error) {
                CHECK(error.Message() == MessageFor(row.text));
            }
        }
    }
}

TEST_CASE("the conversion message puts the text in as typed, with no full stop")
{
    struct Row
    {
        const char *what;
        std::u16string text;
        std::u16string message;
    };
    const Row rows[] = {
        {"an empty text leaves two apostrophes side by side", u"",
         u"'' is not a valid integer value"},
        {"letters", u"abc", u"'abc' is not a valid integer value"},
        {"a typed %s is not a placeholder", u"%s", u"'%s' is not a valid integer value"},
        {"a typed %1 is not a placeholder", u"%1", u"'%1' is not a valid integer value"},
        {"an apostrophe is not doubled", u"it's", u"'it's' is not a valid integer value"},
        {"spaces are kept", u" 7 ", u"' 7 ' is not a valid integer value"},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK_THROWS_AS(StrToInt(row.text), EConvertError);
            try {
                StrToInt(row.text);
            } catch (const EConvertError &error) {
                CHECK(error.Message() == row.message);
            }
        }
    }
}

TEST_CASE("EConvertError's what() is its message in UTF-8")
{
    struct Row
    {
        const char *what;
        std::u16string message;
        std::string utf8;
    };
    const Row rows[] = {
        {"ASCII stays as it is", u"'abc' is not a valid integer value",
         "'abc' is not a valid integer value"},
        {"an empty message", u"", ""},
        {"Cyrillic letters take two bytes each", u"'пять'", "'\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C'"},
        {"a character of three bytes", u"1\u2026", "1\xE2\x80\xA6"},
        {"a surrogate pair becomes one character of four bytes", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"a lone high surrogate becomes U+FFFD", std::u16string{u'a', char16_t(0xD83D), u'z'},
         "a\xEF\xBF\xBDz"},
        {"a lone low surrogate becomes U+FFFD", std::u16string{char16_t(0xDE00)}, "\xEF\xBF\xBD"},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            const EConvertError error(row.message);
            CHECK(error.Message() == row.message);
            CHECK(std::string(error.what()) == row.utf8);
        }
    }
}

TEST_CASE("a refused text reaches what() in UTF-8")
{
    try {
        StrToInt(u"пять");
        FAIL("the text was accepted");
    } catch (const std::exception &error) {
        CHECK(std::string(error.what())
              == "'\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C' is not a valid integer value");
    }
}

TEST_CASE("IntToStr writes plain decimal that StrToInt reads back")
{
    struct Row
    {
        const char *what;
        std::int32_t value;
        std::u16string text;
    };
    const Row rows[] = {
        {"zero", 0, u"0"},
        {"positive", 100, u"100"},
        {"negative", -2, u"-2"},
        {"largest", INT_MAX, u"2147483647"},
        {"smallest", INT_MIN, u"-2147483648"},
    };
    for (const Row &row : rows) {
        SUBCASE(row.what)
        {
            CHECK(IntToStr(row.value) == row.text);
            CHECK(StrToInt(IntToStr(row.value)) == row.value);
        }
    }
}
