// Checks the text-to-integer conversion against an oracle written another way: a
// grammar check on the whole text, then the digits read with leading zeros dropped
// and a length bound in place of the conversion's running overflow test.
#include "Convert.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool IsDecimal(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int HexValue(char16_t c)
{
    if (IsDecimal(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

std::u16string WithoutLeadingZeros(std::u16string digits)
{
    const std::size_t first = digits.find_first_not_of(u'0');
    return first == std::u16string::npos ? std::u16string(u"0") : digits.substr(first);
}

std::optional<std::int32_t> Hexadecimal(const std::u16string &digits)
{
    if (digits.empty())
        return std::nullopt;
    for (char16_t c : digits) {
        if (HexValue(c) < 0)
            return std::nullopt;
    }
    const std::u16string significant = WithoutLeadingZeros(digits);
    if (significant.size() > 8)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (char16_t c : significant)
        bits = bits << 4 | static_cast<std::uint32_t>(HexValue(c));
    return static_cast<std::int32_t>(bits);
}

std::optional<std::int32_t> Decimal(const std::u16string &text)
{
    const bool negative = !text.empty() && text[0] == u'-';
    const std::u16string digits
        = !text.empty() && (text[0] == u'-' || text[0] == u'+') ? text.substr(1) : text;
    if (digits.empty())
        return std::nullopt;
    for (char16_t c : digits) {
        if (!IsDecimal(c))
            return std::nullopt;
    }
    const std::u16string significant = WithoutLeadingZeros(digits);
    if (significant.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : significant)
        value = value * 10 + (c - u'0');
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> Oracle(const std::u16string &text)
{
    const std::size_t start = text.find_first_not_of(u' ');
    if (start == std::u16string::npos)
        return std::nullopt;
    const std::u16string rest = text.substr(start);
    for (const std::u16string prefix : {u"0x", u"0X", u"$", u"x", u"X"}) {
        if (rest.compare(0, prefix.size(), prefix) == 0 && rest.size() >= prefix.size()) {
            if (auto value = Hexadecimal(rest.substr(prefix.size())))
                return value;
        }
    }
    return Decimal(rest);
}

// Printed as code units, so that a lone surrogate or a null shows as what it is.
[[noreturn]] void Fail(const char *what, const std::u16string &text)
{
    std::fprintf(stderr, "%s: u\"", what);
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\')
            std::fputc(static_cast<char>(c), stderr);
        else
            std::fprintf(stderr, "\\u%04X", static_cast<unsigned>(c));
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte chooses how the rest becomes text: byte per character, which
    // reaches the accepted forms quickly, or pairs of bytes as UTF-16 code units.
    if (size == 0)
        return 0;
    std::u16string text;
    if (data[0] & 1) {
        for (std::size_t i = 1; i < size; ++i)
            text += static_cast<char16_t>(data[i]);
    } else {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    }

    const std::optional<std::int32_t> expected = Oracle(text);
    try {
        const std::int32_t value = StrToInt(text);
        if (!expected)
            Fail("accepted a text the oracle refuses", text);
        if (value != *expected)
            Fail("read a different value from", text);
    } catch (const EConvertError &error) {
        if (expected)
            Fail("refused a text the oracle accepts", text);
        if (error.Message() != u"'" + text + u"' is not a valid integer value")
            Fail("wrong message for", text);
    }
    return 0;
}
