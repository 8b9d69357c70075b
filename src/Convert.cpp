// SPDX-License-Identifier: MIT
#include "Convert.h"

namespace {

std::u16string ConversionMessage(std::u16string_view text)
{
    // Concatenated, not formatted: a typed "%s" or "%1" must appear as typed.
    std::u16string message = u"'";
    message += text;
    message += u"' is not a valid integer value";
    return message;
}

int DigitValue(char16_t c, int base)
{
    int value = 16;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

} // namespace

std::int32_t StrToInt(std::u16string_view text)
{
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length && text[i] == u' ')
        ++i;

    bool negative = false;
    bool sign = false;
    if (i < length && (text[i] == u'+' || text[i] == u'-')) {
        sign = true;
        negative = text[i] == u'-';
        ++i;
    }

    int base = 10;
    if (!sign && i < length) {
        const char16_t c = text[i];
        if (c == u'$' || c == u'x' || c == u'X') {
            base = 16;
            i += 1;
        } else if (c == u'0' && i + 1 < length && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
            base = 16;
            i += 2;
        }
    }

    // The magnitude may reach 2^32 - 1 in hexadecimal and 2^31 in decimal;
    // 64 bits hold either, and anything larger is refused as soon as it appears.
    const std::uint64_t limit
        = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (i == length)
        throw EConvertError(ConversionMessage(text));
    std::uint64_t magnitude = 0;
    for (; i < length; ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            throw EConvertError(ConversionMessage(text));
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            throw EConvertError(ConversionMessage(text));
    }

    if (base == 16)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

std::u16string IntToStr(std::int32_t value)
{
    // Built from the end; the magnitude of the smallest value needs 64 bits.
    std::int64_t magnitude = value;
    const bool negative = magnitude < 0;
    if (negative)
        magnitude = -magnitude;
    char16_t digits[12];
    char16_t *start = digits + sizeof digits / sizeof *digits;
    do {
        *--start = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--start = u'-';
    return std::u16string(start, digits + sizeof digits / sizeof *digits);
}
