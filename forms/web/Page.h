// SPDX-License-Identifier: MIT
#ifndef PAGE_H
#define PAGE_H

// The page's calls: the elements of the windows, the dialogs and the queue of
// what the user did, as the page's script (page.js) holds them. Elements go by
// number, 0 being none.

#include "Design.h"

#include <span>
#include <string>
#include <string_view>

namespace Page {

// What the page records. Declared here only: the page is told the numbers at start.
enum class TEventKind { Wake, Activate, Click, Select, Key, Close };

struct TEvent
{
    TEventKind Kind = TEventKind::Wake;
    int Element = 0;
    char16_t Code = 0; // a typed character
};

// Before any window: the page records each event under these numbers.
void TellEventKinds();

int MakeWindow(std::u16string_view caption, int left, int top, int width, int height,
               std::u16string_view family, int pixels, bool bold);
// A radio group's items, one a line, each in its box inside the group.
int MakeControl(const char *kind, int parent, int left, int top, int width, int height,
                std::u16string_view text, int pixels, bool bold, std::u16string_view spokenName,
                bool visible, std::u16string_view items, std::span<const TBox> itemBoxes);
void SetStops(int window, std::span<const int> elements);
void ShowWindow(int window);
void CloseWindow(int window);
void RemoveWindow(int window);
void Ended();
// On the page's timeline, for the benchmark: the first activation has run.
void MarkActivated();

std::u16string Text(int element);
void SetText(int element, std::u16string_view text);
void AppendLines(int memo, std::u16string_view lines);
void SetVisible(int element, bool visible);
void Focus(int element);
int ItemIndex(int radioGroup);
void SetKeyHook(int edit);
void InsertCharacter(int edit, char16_t character);

// In the face the dialogs show their text in.
int TextWidth(std::u16string_view text);
int ScreenWidth();
std::u16string PageName();

void OpenDialog(std::u16string_view caption, std::u16string_view text, bool stopIcon);
bool DialogOpen();

// The next event, if there is one now.
bool Take(TEvent &event);
// Waits until there is an event, or the time runs out (never, for a negative time);
// the browser meanwhile handles its input. Says whether there is one.
bool Wait(int milliseconds);

} // namespace Page

#endif // PAGE_H
