// SPDX-License-Identifier: MIT
// Finds a top-level window by its caption, prints the geometry of its outer frame
// as the X server reports it ("x y width height"), then asks it to close the way a
// window manager's close box does (WM_DELETE_WINDOW). With --framed, a window
// manager runs: the window counts as shown once the manager has put it in its frame.
// With --properties, two more lines tell what a dock matches the window by: its
// WM_CLASS ("class NAME CLASS") and the sizes of its _NET_WM_ICON ("icons 16x16 ...",
// "icons" alone for none).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string Caption(Display *display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long rest = 0;
    unsigned char *data = nullptr;
    std::string caption;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &items,
                           &rest, &data)
            == Success
        && data) {
        caption.assign(reinterpret_cast<char *>(data), items);
        XFree(data);
    }
    return caption;
}

// Depth-first, so that a client window inside a window manager's frame is found too.
Window Find(Display *display, Window parent, const std::string &caption, Window &topLevel)
{
    Window root = 0;
    Window up = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (Caption(display, children[i]) == caption)
            found = children[i];
        else
            found = Find(display, children[i], caption, topLevel);
        if (found && parent == root)
            topLevel = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

void PrintProperties(Display *display, Window window)
{
    XClassHint hint{};
    std::printf("class");
    if (XGetClassHint(display, window, &hint)) {
        std::printf(" %s %s", hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : "");
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    std::printf("\nicons");
    const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long rest = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, netWmIcon, 0, 1L << 24, False, XA_CARDINAL, &type, &format,
                           &items, &rest, &data)
            == Success
        && data && format == 32) {
        // Width, height, then width x height pixels, one picture after another.
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i + 2 <= items;) {
            const unsigned long width = values[i];
            const unsigned long height = values[i + 1];
            std::printf(" %lux%lu", width, height);
            i += 2 + width * height;
        }
    }
    if (data)
        XFree(data);
    std::printf("\n");
}

struct Geometry
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Geometry &) const = default;
};

// The outer frame as it stands now, or nothing while it is not on screen.
bool ReadFrame(Display *display, Window root, Window frame, Geometry &geometry)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, frame, &attributes) || attributes.map_state != IsViewable)
        return false;
    Window child = 0;
    XTranslateCoordinates(display, frame, root, 0, 0, &geometry.x, &geometry.y, &child);
    geometry.x -= attributes.border_width;
    geometry.y -= attributes.border_width;
    geometry.width = attributes.width + 2 * attributes.border_width;
    geometry.height = attributes.height + 2 * attributes.border_width;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    bool framed = false;
    bool properties = false;
    int arg = 1;
    for (; arg < argc - 1; ++arg) {
        if (std::strcmp(argv[arg], "--framed") == 0)
            framed = true;
        else if (std::strcmp(argv[arg], "--properties") == 0)
            properties = true;
        else
            break;
    }
    if (arg != argc - 1) {
        std::fprintf(stderr, "usage: %s [--framed] [--properties] CAPTION\n", argv[0]);
        return 2;
    }
    const char *caption = argv[arg];
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xclose: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    Window window = 0;
    Geometry last;
    int steady = 0;
    // What the last read found, told where the window never settles.
    std::string seen = "no window of that caption";
    const auto start = std::chrono::steady_clock::now();
    // Shown, framed where a manager frames it, and in the same place for a few reads
    // running: the client and the manager have both settled it.
    for (int tries = 0; tries < 400 && steady < 4; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        Window frame = 0;
        window = Find(display, root, caption, frame);
        Geometry now;
        if (!window || (framed && frame == window) || !ReadFrame(display, root, frame, now)) {
            XWindowAttributes attributes{};
            const bool mapped = window && XGetWindowAttributes(display, window, &attributes)
                                && attributes.map_state != IsUnmapped;
            seen = !window                      ? "no window of that caption"
                   : !mapped                      ? "the window, made but not mapped"
                   : framed && frame == window    ? "the window, mapped but in no frame of the manager's"
                                                  : "the window, in a frame that is not viewable";
            steady = 0;
            continue;
        }
        steady = now == last ? steady + 1 : 0;
        last = now;
        seen = "the window at " + std::to_string(now.x) + " " + std::to_string(now.y) + ", "
               + std::to_string(now.width) + " x " + std::to_string(now.height) + ", still moving";
    }
    if (steady < 4) {
        const auto waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "xclose: no settled window captioned %s after %.1f s; last seen: %s\n", caption,
                     waited, seen.c_str());
        return 1;
    }
    std::printf("%d %d %d %d\n", last.x, last.y, last.width, last.height);
    if (properties)
        PrintProperties(display, window);
    std::fflush(stdout);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
