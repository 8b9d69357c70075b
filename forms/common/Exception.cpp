// SPDX-License-Identifier: MIT
#include "Exception.h"

#include "Utf.h"

#include <utility>

Exception::Exception(std::u16string message)
    : message(std::move(message))
    , utf8(ToUtf8(this->message))
{
}
