// SPDX-License-Identifier: MIT
#ifndef SHELL_H
#define SHELL_H

// What every window library does alike: the application's title, the error box's
// text, how an error that escapes an event handler reaches the box, and the stop for
// a design that lacks a control. The standard library only: each implementation hands
// in its own box.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// "C:\Programs\MY.PROG.EXE" and "/usr/bin/MY.PROG.EXE" both give "My".
std::u16string TitleFromFileName(std::u16string_view path);

// The error's message, with a full stop after it when its last character sorts after ".".
std::u16string ErrorBoxText(std::u16string_view message);

// How many characters of a long text the error box keeps at each end, at most.
inline constexpr std::size_t BoxEndKept = 100;

// A text longer than `head` and `tail` together keeps that many characters at its
// two ends around an ellipsis, so that the box that shows it fits the screen. A
// surrogate pair is never split.
std::u16string ShortenedForBox(std::u16string_view text, std::size_t head = BoxEndKept,
                               std::size_t tail = BoxEndKept);

// The error box's text, cut in the middle until its widest run without a space
// measures at most `room` by `width`: the box wraps between words only, and a run
// wider than that would leave its ellipsis out of view. What follows the quoted
// text (the message's own words and its full stop) stays whole, with the last few
// characters of the quoted text beside it.
std::u16string FittedForBox(std::u16string_view text, int room,
                            const std::function<int(std::u16string_view)> &width);

// The box an error is shown in: each window library's ShowErrorBox, or a test's recorder.
using TErrorBox = void (*)(std::u16string_view text);

// Runs an event handler; an error it raises ends it and is shown in the given box,
// so that none ever reaches the event loop. An Exception's UTF-16 message is shown
// as it is; any other error's UTF-8 what() is converted.
void RunHandler(const std::function<void()> &handler, TErrorBox showError);

// What a form's design lacking a control that its unit names is told by: one sentence
// on the standard error, and the program ends with this status. It is the same on
// every window library, and it is a programmer's error, never a user's.
inline constexpr int MissingControlStatus = 3;
std::string MissingControlMessage(const char *form, const char *control);
[[noreturn]] void StopForMissingControl(const char *form, const char *control);

#endif // SHELL_H
