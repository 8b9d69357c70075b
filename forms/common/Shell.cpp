// SPDX-License-Identifier: MIT
#include "Shell.h"

#include "Exception.h"
#include "Utf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

std::u16string TitleFromFileName(std::u16string_view path)
{
    const std::size_t folder = path.find_last_of(u"/\\");
    std::u16string_view name = folder == std::u16string_view::npos ? path : path.substr(folder + 1);
    name = name.substr(0, name.find(u'.'));

    std::u16string title(name);
    // The letters lowered are ASCII's and the Cyrillic ones a Russian file name may
    // hold; any other character keeps its case.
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

namespace {

// The width of the widest run between spaces.
int WidestRun(std::u16string_view text, const std::function<int(std::u16string_view)> &width)
{
    int widest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(u' ', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        widest = std::max(widest, width(text.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

} // namespace

std::u16string FittedForBox(std::u16string_view text, int room,
                            const std::function<int(std::u16string_view)> &width)
{
    // The ellipsis stands between characters of the quoted text, never in the words
    // after it: those from its closing apostrophe on stay, with a few of what was
    // typed before it. Where nothing is quoted, both ends are kept alike.
    constexpr std::size_t QuotedEndKept = 3;
    const std::size_t closing = text.rfind(u'\'');
    const std::size_t ending
        = closing == std::u16string_view::npos ? 0 : text.size() - closing + QuotedEndKept;
    // As many characters as ShortenedForBox keeps at each end, then fewer, step by step.
    constexpr std::size_t MostKept = BoxEndKept, Step = 4;
    std::u16string shown;
    for (std::size_t head = MostKept;; head -= Step) {
        shown = ShortenedForBox(text, head, std::max(head, ending));
        if (head <= Step || WidestRun(shown, width) <= room)
            return shown;
    }
}

void RunHandler(const std::function<void()> &handler, TErrorBox showError)
{
    try {
        handler();
    } catch (const Exception &error) {
        showError(ErrorBoxText(error.Message()));
    } catch (const std::exception &error) {
        showError(ErrorBoxText(FromUtf8(error.what())));
    }
}

std::string MissingControlMessage(const char *form, const char *control)
{
    return std::string("The design of ") + form + " has no control " + control
        + " of the kind its window names.";
}

void StopForMissingControl(const char *form, const char *control)
{
    std::fputs((MissingControlMessage(form, control) + "\n").c_str(), stderr);
    std::fflush(stderr);
    // At once: the window that asked is half built, and nothing of it is worth saving.
    std::_Exit(MissingControlStatus);
}
