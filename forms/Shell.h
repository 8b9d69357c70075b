#ifndef SHELL_H
#define SHELL_H

// What the application object does alike on every window library: its title,
// and how an error that escapes an event handler reaches the error box.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// "C:\Programs\MY.PROG.EXE" and "/usr/bin/MY.PROG.EXE" both give "My".
std::u16string TitleFromFileName(std::u16string_view path);

// The error's message, with a full stop after it when its last character sorts after ".".
std::u16string ErrorBoxText(std::u16string_view message);

// A text of more than `limit` characters keeps its two ends around an ellipsis, so
// that the box that shows it fits the screen. A surrogate pair is never split.
std::u16string ShortenedForBox(std::u16string_view text, std::size_t limit = 200);
// The same with the characters kept at each end given apart.
std::u16string ShortenedForBox(std::u16string_view text, std::size_t head, std::size_t tail);

// Malformed input becomes U+FFFD.
std::u16string FromUtf8(std::string_view text);

// Runs an event handler; an error it raises ends it and is shown in the error box,
// so that none ever reaches the event loop.
void RunHandler(const std::function<void()> &handler);

// The system's error box with the stop icon and one "OK", captioned with the
// application's title, showing the text as given; each implementation has its own.
void ShowErrorBox(std::u16string_view text);

#endif // SHELL_H
