// SPDX-License-Identifier: MIT
#ifndef SETFORMAT_H
#define SETFORMAT_H

// How a failed check prints the values of the model and UTF-16 text, which doctest
// would otherwise show as "{?}".

#include "UClass.h"
#include "Utf.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace doctest {

// A set prints as its members, hidden positions included: "{7, 9, 101}".
template<> struct StringMaker<TElementSet>
{
    static String convert(const TElementSet &set)
    {
        std::string text = "{";
        for (std::int32_t e = 0; e <= TElementSet::Last; ++e) {
            if (set.Contains(e))
                text += (text.size() > 1 ? ", " : "") + std::to_string(e);
        }
        text += "}";
        return text.c_str();
    }
};

// Members in the order a listing gave them: "[1, 7, 42]".
template<> struct StringMaker<std::vector<std::int32_t>>
{
    static String convert(const std::vector<std::int32_t> &members)
    {
        std::string text = "[";
        for (std::int32_t e : members)
            text += (text.size() > 1 ? ", " : "") + std::to_string(e);
        text += "]";
        return text.c_str();
    }
};

// UTF-16 text prints as UTF-8 between quotes; control characters, quotes and lone
// surrogates are escaped, so that a tab, a null or half a pair is seen for what it is.
template<> struct StringMaker<std::u16string>
{
    static String convert(const std::u16string &text)
    {
        static constexpr char hex[] = "0123456789ABCDEF";
        auto isHigh = [](char16_t c) {
            return c >= 0xD800 && c <= 0xDBFF;
        };
        auto isLow = [](char16_t c) {
            return c >= 0xDC00 && c <= 0xDFFF;
        };
        std::string utf8 = "u\"";
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (isHigh(c) && i + 1 < text.size() && isLow(text[i + 1])) {
                utf8 += ToUtf8(text.substr(i, 2));
                ++i;
            } else if (c < 0x20 || c == 0x7F || isHigh(c) || isLow(c)) {
                utf8 += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4)
                    utf8 += hex[(c >> shift) & 0xF];
            } else if (c == u'"' || c == u'\\') {
                utf8 += '\\';
                utf8 += char(c);
            } else {
                utf8 += ToUtf8(std::u16string_view(&text[i], 1));
            }
        }
        utf8 += "\"";
        return utf8.c_str();
    }
};

// Lines of text: {u"first", u"second"}.
template<> struct StringMaker<std::vector<std::u16string>>
{
    static String convert(const std::vector<std::u16string> &lines)
    {
        String text = "{";
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i > 0 ? ", " : "") + StringMaker<std::u16string>::convert(lines[i]);
        return text + "}";
    }
};

} // namespace doctest

#endif // SETFORMAT_H
