// SPDX-License-Identifier: MIT
#include "Page.h"

#include <emscripten/emscripten.h>

#include <vector>

// clang-format off
EM_JS(void, setclass_tell_event_kinds, (int wake, int activate, int click, int select, int key, int close), {
    SetclassPage.useEventKinds({Wake: wake, Activate: activate, Click: click, Select: select, Key: key,
                                Close: close});
});
EM_JS(int, setclass_make_window, (const char16_t *caption, int captionLength, int left, int top,
                                  int width, int height, const char16_t *family, int familyLength,
                                  int pixels, int bold), {
    return SetclassPage.makeWindow(SetclassPage.string(caption, captionLength), left, top, width, height,
                                   SetclassPage.string(family, familyLength), pixels, bold);
});
EM_JS(int, setclass_make_control, (const char *kind, int parent, int left, int top, int width, int height,
                                   const char16_t *text, int textLength, int pixels, int bold,
                                   const char16_t *spoken, int spokenLength, int visible,
                                   const char16_t *items, int itemsLength, const int *boxes, int boxCount), {
    const numbers = HEAP32.subarray(boxes >> 2, (boxes >> 2) + 4 * boxCount);
    const itemBoxes = [];
    for (let i = 0; i < boxCount; ++i)
        itemBoxes.push(Array.from(numbers.subarray(4 * i, 4 * i + 4)));
    return SetclassPage.makeControl(UTF8ToString(kind), parent, left, top, width, height,
                                    SetclassPage.string(text, textLength), pixels, bold,
                                    SetclassPage.string(spoken, spokenLength), visible !== 0,
                                    SetclassPage.string(items, itemsLength), itemBoxes);
});
EM_JS(void, setclass_set_stops, (int window, const int *elements, int count), {
    SetclassPage.setStops(window, Array.from(HEAP32.subarray(elements >> 2, (elements >> 2) + count)));
});
EM_JS(void, setclass_show_window, (int window), { SetclassPage.showWindow(window); });
EM_JS(void, setclass_close_window, (int window), { SetclassPage.closeWindow(window); });
EM_JS(void, setclass_remove_window, (int window), { SetclassPage.removeWindow(window); });
EM_JS(void, setclass_ended, (), { SetclassPage.ended(); });
EM_JS(void, setclass_mark_activated, (), {
    performance.mark("setclass-activated");
    if (typeof setclassStart === "object" && setclassStart.activated)
        setclassStart.activated();
});
EM_JS(int, setclass_text, (int element), { return SetclassPage.give(SetclassPage.text(element)); });
EM_JS(int, setclass_page_name, (), { return SetclassPage.give(SetclassPage.pageName()); });
EM_JS(void, setclass_copy_out, (char16_t *to), { SetclassPage.copyOut(to); });
EM_JS(void, setclass_set_text, (int element, const char16_t *text, int length), {
    SetclassPage.setText(element, SetclassPage.string(text, length));
});
EM_JS(void, setclass_append_lines, (int memo, const char16_t *text, int length), {
    SetclassPage.appendLines(memo, SetclassPage.string(text, length));
});
EM_JS(void, setclass_set_visible, (int element, int visible), {
    SetclassPage.setVisible(element, visible !== 0);
});
EM_JS(void, setclass_focus, (int element), { SetclassPage.focus(element); });
EM_JS(int, setclass_item_index, (int element), { return SetclassPage.itemIndex(element); });
EM_JS(void, setclass_set_key_hook, (int element), { SetclassPage.setKeyHook(element); });
EM_JS(void, setclass_insert_character, (int element, int code), {
    SetclassPage.insertCharacter(element, code);
});
EM_JS(int, setclass_text_width, (const char16_t *text, int length), {
    return SetclassPage.textWidth(SetclassPage.string(text, length));
});
EM_JS(int, setclass_screen_width, (), { return SetclassPage.screenWidth(); });
EM_JS(void, setclass_open_dialog, (const char16_t *caption, int captionLength, const char16_t *text,
                                   int textLength, int stop), {
    SetclassPage.openDialog(SetclassPage.string(caption, captionLength),
                            SetclassPage.string(text, textLength), stop !== 0);
});
EM_JS(int, setclass_dialog_open, (), { return SetclassPage.dialogOpen() ? 1 : 0; });
EM_JS(int, setclass_take, (int *to), {
    const event = SetclassPage.take();
    if (!event)
        return 0;
    HEAP32.set([event.kind, event.element, event.code], to >> 2);
    return 1;
});
EM_JS(int, setclass_has_event, (), { return SetclassPage.hasEvent() ? 1 : 0; });
EM_ASYNC_JS(int, setclass_wait, (int milliseconds), { return await SetclassPage.wait(milliseconds); });
// clang-format on

namespace Page {

namespace {

int Length(std::u16string_view text)
{
    return static_cast<int>(text.size());
}

int Number(TEventKind kind)
{
    return static_cast<int>(kind);
}

std::u16string TakeText(int length)
{
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    if (length > 0)
        setclass_copy_out(text.data());
    return text;
}

} // namespace

void TellEventKinds()
{
    setclass_tell_event_kinds(Number(TEventKind::Wake), Number(TEventKind::Activate),
                              Number(TEventKind::Click), Number(TEventKind::Select),
                              Number(TEventKind::Key), Number(TEventKind::Close));
}

int MakeWindow(std::u16string_view caption, int left, int top, int width, int height,
               std::u16string_view family, int pixels, bool bold)
{
    return setclass_make_window(caption.data(), Length(caption), left, top, width, height,
                                family.data(), Length(family), pixels, bold);
}

int MakeControl(const char *kind, int parent, int left, int top, int width, int height,
                std::u16string_view text, int pixels, bool bold, std::u16string_view spokenName,
                bool visible, std::u16string_view items, std::span<const TBox> itemBoxes)
{
    std::vector<int> boxes;
    for (const TBox &box : itemBoxes)
        boxes.insert(boxes.end(), {box.Left, box.Top, box.Width, box.Height});
    return setclass_make_control(kind, parent, left, top, width, height, text.data(), Length(text),
                                 pixels, bold, spokenName.data(), Length(spokenName), visible,
                                 items.data(), Length(items), boxes.data(),
                                 static_cast<int>(itemBoxes.size()));
}

void SetStops(int window, std::span<const int> elements)
{
    setclass_set_stops(window, elements.data(), static_cast<int>(elements.size()));
}

void ShowWindow(int window)
{
    setclass_show_window(window);
}

void CloseWindow(int window)
{
    setclass_close_window(window);
}

void RemoveWindow(int window)
{
    setclass_remove_window(window);
}

void Ended()
{
    setclass_ended();
}

void MarkActivated()
{
    setclass_mark_activated();
}

std::u16string Text(int element)
{
    return TakeText(setclass_text(element));
}

std::u16string PageName()
{
    return TakeText(setclass_page_name());
}

void SetText(int element, std::u16string_view text)
{
    setclass_set_text(element, text.data(), Length(text));
}

void AppendLines(int memo, std::u16string_view lines)
{
    setclass_append_lines(memo, lines.data(), Length(lines));
}

void SetVisible(int element, bool visible)
{
    setclass_set_visible(element, visible);
}

void Focus(int element)
{
    setclass_focus(element);
}

int ItemIndex(int radioGroup)
{
    return setclass_item_index(radioGroup);
}

void SetKeyHook(int edit)
{
    setclass_set_key_hook(edit);
}

void InsertCharacter(int edit, char16_t character)
{
    setclass_insert_character(edit, character);
}

int TextWidth(std::u16string_view text)
{
    return setclass_text_width(text.data(), Length(text));
}

int ScreenWidth()
{
    return setclass_screen_width();
}

void OpenDialog(std::u16string_view caption, std::u16string_view text, bool stopIcon)
{
    setclass_open_dialog(caption.data(), Length(caption), text.data(), Length(text), stopIcon);
}

bool DialogOpen()
{
    return setclass_dialog_open() != 0;
}

bool Take(TEvent &event)
{
    int record[3];
    if (!setclass_take(record))
        return false;
    event.Kind = static_cast<TEventKind>(record[0]);
    event.Element = record[1];
    event.Code = static_cast<char16_t>(record[2]);
    return true;
}

bool Wait(int milliseconds)
{
    if (setclass_has_event())
        return true;
    return setclass_wait(milliseconds) != 0;
}

} // namespace Page
