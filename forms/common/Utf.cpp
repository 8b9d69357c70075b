// SPDX-License-Identifier: MIT
#include "Utf.h"

std::string ToUtf8(std::u16string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            utf8 += char(c);
        } else if (c < 0x800) {
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += char(0xE0 | (c >> 12));
            utf8 += char(0x80 | ((c >> 6) & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        } else {
            utf8 += char(0xF0 | (c >> 18));
            utf8 += char(0x80 | ((c >> 12) & 0x3F));
            utf8 += char(0x80 | ((c >> 6) & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

std::u16string FromUtf8(std::string_view text)
{
    std::u16string utf16;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // 80 to C1 continue or start an overlong form; F5 to FF start nothing.
        int length = lead < 0x80 ? 1
            : lead < 0xC2        ? 0
            : lead < 0xE0        ? 2
            : lead < 0xF0        ? 3
            : lead < 0xF5        ? 4
                                 : 0;
        char32_t c = length == 1 ? lead
            : length == 2        ? lead & 0x1F
            : length == 3        ? lead & 0x0F
                                 : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= least[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            utf16 += u'\uFFFD';
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            utf16 += char16_t(0xD800 + ((c - 0x10000) >> 10));
            utf16 += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            utf16 += char16_t(c);
        }
        i += length;
    }
    return utf16;
}
