// SPDX-License-Identifier: MIT
#include "Page.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, setclass_tell_event_kinds, (int wake, int activate, int click, int select, int key, int close), {
    SetclassPage.useEventKinds({Wake: wake, Activate: activate, Click: click, Select: select, Key: key,
                                Close: close});
});
EM_JS(int, setclass_has_window, (const char *id), { return SetclassPage.hasWindow(UTF8ToString(id)) ? 1 : 0; });
EM_JS(void, setclass_insert_window, (const char *markup, const char *style), {
    SetclassPage.insertWindow(UTF8ToString(markup), UTF8ToString(style));
});
EM_JS(int, setclass_take_window, (const char *id, int narrowWidth, const char16_t *faces, int facesLength), {
    return SetclassPage.takeWindow(UTF8ToString(id), narrowWidth, SetclassPage.string(faces, facesLength));
});
EM_JS(int, setclass_take_control, (int window, const char *id, const char *kind), {
    return SetclassPage.takeControl(window, UTF8ToString(id), UTF8ToString(kind));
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
EM_JS(void, setclass_announce, (int window, const char16_t *text, int length), {
    SetclassPage.announce(window, SetclassPage.string(text, length));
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

int Number(TEventKind kind)
{
    return static_cast<int>(kind);
}

} // namespace

std::u16string TakeText(int length)
{
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    if (length > 0)
        setclass_copy_out(text.data());
    return text;
}

void TellEventKinds()
{
    setclass_tell_event_kinds(Number(TEventKind::Wake), Number(TEventKind::Activate),
                              Number(TEventKind::Click), Number(TEventKind::Select),
                              Number(TEventKind::Key), Number(TEventKind::Close));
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
