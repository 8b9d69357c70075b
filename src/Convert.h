// SPDX-License-Identifier: MIT
#ifndef CONVERT_H
#define CONVERT_H

// The number conversion the window's handlers use, on UTF-16 text as both window
// libraries hold it.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

class EConvertError : public std::exception
{
public:
    explicit EConvertError(std::u16string message);

    const std::u16string &Message() const { return message; }
    const char *what() const noexcept override { return utf8.c_str(); } // the message in UTF-8

private:
    std::u16string message;
    std::string utf8;
};

// The whole text must be one 32-bit integer: leading spaces, then a sign and
// decimal digits, or no sign and hexadecimal digits after "$", "x" or "0x".
// Anything else throws EConvertError.
std::int32_t StrToInt(std::u16string_view text);
// Plain decimal, with "-" for a negative value.
std::u16string IntToStr(std::int32_t value);

#endif // CONVERT_H
