#include "Shell.h"

#include <exception>

std::u16string TitleFromFileName(std::u16string_view path)
{
    const std::size_t folder = path.find_last_of(u"/\\");
    std::u16string_view name = folder == std::u16string_view::npos ? path : path.substr(folder + 1);
    name = name.substr(0, name.find(u'.'));

    std::u16string title(name);
    // Lower case as the platform's RTL does it: ASCII letters, and the Cyrillic
    // letters a Russian file name may hold.
    for (std::size_t i = 1; i < title.size(); ++i) {
        char16_t &c = title[i];
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        else if (c >= u'А' && c <= u'Я')
            c = char16_t(c + 32);
        else if (c == u'Ё')
            c = u'ё';
    }
    return title;
}

std::u16string ErrorBoxText(std::u16string_view message)
{
    std::u16string text(message);
    if (!text.empty() && text.back() > u'.')
        text += u'.';
    return text;
}

std::u16string ShortenedForBox(std::u16string_view text, std::size_t limit)
{
    return ShortenedForBox(text, limit / 2, limit / 2);
}

std::u16string ShortenedForBox(std::u16string_view text, std::size_t head, std::size_t tail)
{
    if (head == 0 || tail == 0 || text.size() <= head + tail)
        return std::u16string(text);
    auto isLowSurrogate = [](char16_t c) {
        return c >= 0xDC00 && c <= 0xDFFF;
    };
    std::size_t end = head;
    std::size_t start = text.size() - tail;
    // Each cut moves off the middle of a surrogate pair.
    if (isLowSurrogate(text[end]))
        --end;
    if (isLowSurrogate(text[start]))
        ++start;
    std::u16string shortened(text.substr(0, end));
    shortened += u'…';
    shortened += text.substr(start);
    return shortened;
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

void RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        ShowErrorBox(ErrorBoxText(FromUtf8(error.what())));
    }
}
