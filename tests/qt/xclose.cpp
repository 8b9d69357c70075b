// Finds a top-level window by its caption, prints the geometry of its outer frame
// as the X server reports it ("x y width height"), then asks it to close the way a
// window manager's close box does (WM_DELETE_WINDOW).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CAPTION\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xclose: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    Window window = 0;
    Window frame = 0;
    XWindowAttributes attributes{};
    for (int tries = 0; tries < 200; ++tries) {
        window = Find(display, root, argv[1], frame);
        if (window && XGetWindowAttributes(display, frame, &attributes)
            && attributes.map_state == IsViewable)
            break;
        window = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!window) {
        std::fprintf(stderr, "xclose: no window captioned %s\n", argv[1]);
        return 1;
    }
    // Let the client settle its geometry once it is shown.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XGetWindowAttributes(display, frame, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, frame, root, 0, 0, &x, &y, &child);
    std::printf("%d %d %d %d\n", x - attributes.border_width, y - attributes.border_width,
                attributes.width + 2 * attributes.border_width,
                attributes.height + 2 * attributes.border_width);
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
