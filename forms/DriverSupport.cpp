// SPDX-License-Identifier: MIT
#include "DriverSupport.h"

#include <cstdio>

void Waited(bool done, const char *what)
{
    if (!done)
        std::fprintf(stderr, "the driver waited in vain for %s\n", what);
}

std::vector<std::u16string> SplitLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::size_t lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == u'\r')
            --lineEnd;
        lines.emplace_back(text.substr(start, lineEnd - start));
        start = end + 1;
    }
    return lines;
}

bool ShowsText(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Label:
    case TControlKind::Button:
    case TControlKind::RadioGroup:
    case TControlKind::StaticText:
        return true;
    case TControlKind::Memo:
    case TControlKind::Panel:
    case TControlKind::Edit:
        return false;
    }
    return false;
}
