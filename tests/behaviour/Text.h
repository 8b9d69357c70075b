/*
 * Teaches doctest to print UTF-16 texts, lists of them and element sets in failure messages. The
 * text printers share one UTF-8 encoder, while the set printer probes each position up to the
 * last.
 */
#ifndef TEXT_H
#define TEXT_H

// Failures print the window's texts as they read, not as code units.

#include "UClass.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

inline std::string Utf8(std::u16string_view text)
{
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high surrogate at the end
        // of the text has no partner and takes the three-byte branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            utf8 += char(c);
        } else if (c < 0x800) {
            // Shifts bind tighter than |, so 0x416 becomes D0 (C0 | 10) and 96 (80 | 16).
            utf8 += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            utf8 += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
        } else {
            utf8 += {char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)),
                     char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
        }
    }
    return utf8;
}

namespace doctest {

template<> struct StringMaker<std::u16string>
{
    // doctest's String copies the characters, so the temporary may die with this statement.
    static String convert(const std::u16string &text) { return ('"' + Utf8(text) + '"').c_str(); }
};

template<> struct StringMaker<std::vector<std::u16string>>
{
    static String convert(const std::vector<std::u16string> &lines)
    {
        std::string text = "{";
        for (const std::u16string &line : lines)
            text += (text.size() > 1 ? ", \"" : "\"") + Utf8(line) + '"';
        return (text + "}").c_str();
    }
};

// Sets print as their members, hidden positions included: "{7, 9, 101}".
template<> struct StringMaker<TElementSet>
{
    static String convert(const TElementSet &set)
    {
        std::string text = "{";
        for (std::int32_t e = 0; e <= TElementSet::Last; ++e) {
            if (set.Contains(e))
                text += (text.size() > 1 ? ", " : "") + std::to_string(e);
        }
        return (text + "}").c_str();
    }
};

} // namespace doctest

#endif // TEXT_H
