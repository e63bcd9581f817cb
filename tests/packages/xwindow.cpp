// A small X11 tool for the package tests: lists the viewable top-level
// windows, waits for one of a size, and asks a window to close as a window
// manager's close button does (WM_DELETE_WINDOW).
//
//   xwindow list               one line per window: id width height title
//   xwindow wait W H SECONDS   the id of the first window of W x H, once there
//   xwindow close ID
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TopWindow {
    Window Id;
    int Width;
    int Height;
    std::string Title;
};

std::string TitleOf(Display* display, Window window) {
    XTextProperty text{};
    std::string title;
    if (XGetWMName(display, window, &text) != 0 && text.value != nullptr) {
        title.assign(reinterpret_cast<const char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return title;
}

// The root's children that are mapped and viewable, bottom to top.
std::vector<TopWindow> ViewableWindows(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<TopWindow> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return windows;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            windows.push_back({children[i], attributes.width, attributes.height,
                               TitleOf(display, children[i])});
        }
    }
    XFree(children);
    return windows;
}

int Wait(Display* display, int width, int height, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        for (const TopWindow& window : ViewableWindows(display)) {
            if (window.Width == width && window.Height == height) {
                std::printf("0x%lx\n", window.Id);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    std::fprintf(stderr, "xwindow: no %d x %d window within %g s\n", width, height, seconds);
    return 1;
}

int Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xwindow: cannot open the display\n");
        return 2;
    }
    int status = 2;
    if (command == "list" && argc == 2) {
        for (const TopWindow& window : ViewableWindows(display)) {
            std::printf("0x%lx %d %d %s\n", window.Id, window.Width, window.Height,
                        window.Title.c_str());
        }
        status = 0;
    } else if (command == "wait" && argc == 5) {
        status = Wait(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]));
    } else if (command == "close" && argc == 3) {
        status = Close(display, std::strtoul(argv[2], nullptr, 0));
    } else {
        std::fprintf(stderr, "usage: xwindow list | wait W H SECONDS | close ID\n");
    }
    XCloseDisplay(display);
    return status;
}
