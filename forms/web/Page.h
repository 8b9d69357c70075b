// SPDX-License-Identifier: MIT
#ifndef PAGE_H
#define PAGE_H

// The page's calls: the elements of the windows, the dialogs and the queue of
// what the user did, as the page's script (page.js) holds them. Elements go by
// number, 0 being none. The setclass_ functions are the page's script's own, each
// reached through EM_JS (Page.cpp); a text goes as its UTF-16 characters and their
// number, and comes back as its length, its characters then taken by TakeText.

#include <string>
#include <string_view>

extern "C" {
// The window of that id the build wrote into the page, not yet taken over: whether
// there is one; one made from its markup and style (Markup.h) where there is not;
// and its elements as the program's, by their ids, the window's number and then
// each control's. The numbers go in the order they are taken.
int setclass_has_window(const char *id);
void setclass_insert_window(const char *markup, const char *style);
int setclass_take_window(const char *id, int narrowWidth, const char16_t *faces, int facesLength);
int setclass_take_control(int window, const char *id, const char *kind);
void setclass_set_stops(int window, const int *elements, int count);
void setclass_show_window(int window);
void setclass_close_window(int window);
void setclass_remove_window(int window);
void setclass_ended();
// On the page's timeline, for the benchmark: the first activation has run.
void setclass_mark_activated();

int setclass_text(int element);
void setclass_set_text(int element, const char16_t *text, int length);
void setclass_append_lines(int memo, const char16_t *lines, int length);
void setclass_set_visible(int element, int visible);
void setclass_focus(int element);
int setclass_item_index(int radioGroup);
void setclass_set_key_hook(int edit);
void setclass_insert_character(int edit, int character);

// In the face the dialogs show their text in.
int setclass_text_width(const char16_t *text, int length);
int setclass_screen_width();
int setclass_page_name();

void setclass_open_dialog(const char16_t *caption, int captionLength, const char16_t *text,
                          int textLength, int stopIcon);
int setclass_dialog_open();
// Into the window's live region, in place of what it said before.
void setclass_announce(int window, const char16_t *text, int length);

// The characters of the text whose length a call has just returned.
void setclass_copy_out(char16_t *to);
}

namespace Page {

// What the page records. Declared here only: the page is told the numbers at start.
enum class TEventKind { Wake, Activate, Click, Select, Key, Close };

struct TEvent
{
    TEventKind Kind = TEventKind::Wake;
    int Element = 0;
    char16_t Code = 0; // a typed character
};

// A text's number of characters, as the page's calls take it.
inline int Length(std::u16string_view text)
{
    return static_cast<int>(text.size());
}

// The text a call has just given the length of.
std::u16string TakeText(int length);

// Before any window: the page records each event under these numbers.
void TellEventKinds();

// The next event, if there is one now.
bool Take(TEvent &event);
// Waits until there is an event, or the time runs out (never, for a negative time);
// the browser meanwhile handles its input. Says whether there is one.
bool Wait(int milliseconds);

} // namespace Page

#endif // PAGE_H
