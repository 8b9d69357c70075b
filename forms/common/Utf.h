// SPDX-License-Identifier: MIT
#ifndef UTF_H
#define UTF_H

// The program's one conversion between UTF-16, the text of the window libraries and
// of the number conversion, and UTF-8, the text of the C++ library's messages.

#include <string>
#include <string_view>

// A lone surrogate, which an edit can hold, becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// Each byte that starts no whole, shortest-form character becomes U+FFFD.
std::u16string FromUtf8(std::string_view text);

#endif // UTF_H
