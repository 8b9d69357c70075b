// SPDX-License-Identifier: MIT
#ifndef CONVERT_H
#define CONVERT_H

// The number conversion the window's handlers use, on UTF-16 text as every window
// library holds it.

#include "Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

// Its message is the refused text quoted, as typed; what() gives it in UTF-8.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// The whole text must be one 32-bit integer: leading spaces, then a sign and
// decimal digits, or no sign and hexadecimal digits after "$", "x" or "0x".
// Anything else throws EConvertError.
std::int32_t StrToInt(std::u16string_view text);
// Plain decimal, with "-" for a negative value.
std::u16string IntToStr(std::int32_t value);

#endif // CONVERT_H
