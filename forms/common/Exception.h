// SPDX-License-Identifier: MIT
#ifndef EXCEPTION_H
#define EXCEPTION_H

// An error whose message is UTF-16 text, so that what the user typed reaches the
// error box exactly, a lone surrogate included; what() gives it in UTF-8 for
// anything that reads only the C++ library's messages.

#include <exception>
#include <string>

class Exception : public std::exception
{
public:
    explicit Exception(std::u16string message);

    const std::u16string &Message() const { return message; }
    const char *what() const noexcept override { return utf8.c_str(); }

private:
    std::u16string message;
    std::string utf8;
};

#endif // EXCEPTION_H
