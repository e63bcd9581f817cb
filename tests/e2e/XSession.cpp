/*
 * Looks at and operates an X display over one Xlib connection, which the constructor opens and the
 * destructor closes. Windows() takes a fresh snapshot of the root's children, and WaitForWindow()
 * repeats it until one fits. Mouse and keyboard input goes to the server as XTEST events, so a
 * click lands wherever the pointer was last put and a key goes to whichever window has the focus.
 * Sending ends in XSync, which waits for the server but not for the game to react, so callers must
 * still wait for the effect.
 */
#include "XSession.h"

#include "Deadline.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <memory>
#include <stdexcept>

namespace e2e {

namespace {

// The game's windows come and go while a test looks at them; a request about
// a window that has just gone must not end the test program, as Xlib's
// default handler would.
int IgnoreErrors(Display*, XErrorEvent*) {
    // Xlib ignores this value. A request that expects a reply still tells its caller of the
    // failure through its own zero or null result.
    return 0;
}

// Lets a unique_ptr of any element type own memory that Xlib allocated, which must go back through
// XFree and not delete.
struct XFreeDeleter {
    void operator()(void* data) const {
        if (data != nullptr) {
            XFree(data);
        }
    }
};

// The position of a colour channel's lowest bit within a pixel value.
int ShiftOf(unsigned long mask) {
    int shift = 0;
    // The test for zero keeps an empty mask from looping forever; it gives 0. A mask of 0xff00 is
    // halved eight times before its lowest bit is set, and gives 8.
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

XSession::XSession(const std::string& displayName) {
    // The handler belongs to the whole process, not to this connection, and the destructor leaves
    // it in place.
    XSetErrorHandler(IgnoreErrors);
    m_display = XOpenDisplay(displayName.c_str());
    if (m_display == nullptr) {
        throw std::runtime_error("cannot open display " + displayName);
    }
    m_root = DefaultRootWindow(m_display);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor) ||
        !XFixesQueryExtension(m_display, &event, &error)) {
        // The destructor does not run for a constructor that throws, so the connection is closed
        // here by hand.
        XCloseDisplay(m_display);
        throw std::runtime_error("display " + displayName + " lacks XTEST or XFIXES");
    }
}

XSession::~XSession() {
    XCloseDisplay(m_display);
}

std::vector<TopWindow> XSession::Windows() const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<TopWindow> windows;
    if (XQueryTree(m_display, m_root, &root, &parent, &children, &count) == 0) {
        return windows;
    }
    std::unique_ptr<Window, XFreeDeleter> owned(children);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window can go between the tree query and this one; it is then left out of the list.
        if (XGetWindowAttributes(m_display, children[i], &attributes) == 0) {
            continue;
        }
        TopWindow window;
        window.Id = children[i];
        window.Title = Title(children[i]);
        // Right and bottom are exclusive: a window at x 240 that is 800 wide reaches to 1040.
        window.Area = platform::Rect{attributes.x, attributes.y, attributes.x + attributes.width,
                                     attributes.y + attributes.height};
        window.BorderWidth = attributes.border_width;
        window.Viewable = attributes.map_state == IsViewable;
        windows.push_back(window);
    }
    return windows;
}

std::optional<TopWindow>
XSession::WaitForWindow(const std::function<bool(const TopWindow&)>& test) const {
    std::optional<TopWindow> found;
    // The result of the wait is not needed: when time runs out, found is still empty.
    WaitUntil([&] {
        for (const TopWindow& window : Windows()) {
            if (window.Viewable && test(window)) {
                found = window;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::string XSession::Title(WindowId window) const {
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 4096 bytes of the title are read. A missing
    // property also returns Success, which is why the type and format are checked before the bytes
    // are used; otherwise WM_NAME gets its turn below.
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &data) == Success &&
        data != nullptr) {
        std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
        if (type == utf8 && format == 8) {
            return std::string(reinterpret_cast<const char*>(data), items);
        }
    }
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) != 0 && name != nullptr) {
        std::unique_ptr<char, XFreeDeleter> owned(name);
        return name;
    }
    return "";
}

bool XSession::IsShown(WindowId window) const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

WindowId XSession::FocusedTopWindow() const {
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    // The focus may be on a window nested deeper, so the loop climbs from parent to parent until
    // the parent is the root. None and PointerRoot are special values, not windows to query.
    while (focus != None && focus != PointerRoot && focus != m_root) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // A window that vanishes during the climb counts as no focus.
        if (XQueryTree(m_display, focus, &root, &parent, &children, &count) == 0) {
            return 0;
        }
        std::unique_ptr<Window, XFreeDeleter> owned(children);
        if (parent == m_root) {
            return focus;
        }
        focus = parent;
    }
    return 0;
}

std::vector<long> XSession::Property(WindowId window, const char* name) const {
    // True means look up only: asking must not create the atom, since its mere existence can tell
    // the game that a window manager is there. Without the atom, no window can carry the property.
    const Atom atom = XInternAtom(m_display, name, True);
    std::vector<long> values;
    if (atom == None) {
        return values;
    }
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 items, whatever their type.
    if (XGetWindowProperty(m_display, window, atom, 0, 64, False, AnyPropertyType, &type, &format,
                           &items, &after, &data) != Success ||
        data == nullptr) {
        return values;
    }
    std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
    if (format == 32) {
        // Xlib hands 32-bit items over as longs.
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + items);
    }
    return values;
}

void XSession::InternAtom(const char* name) const {
    XInternAtom(m_display, name, False);
    XSync(m_display, False);
}

platform::Bitmap XSession::Capture(const platform::Rect& area) const {
    platform::Bitmap picture(area.Width(), area.Height());
    // Reading the root gives what is visible there, other windows included but not the pointer's
    // cursor. The area has to lie within the screen, or the server refuses the request and the
    // image is null.
    XImage* image =
        XGetImage(m_display, m_root, area.Left, area.Top, static_cast<unsigned>(area.Width()),
                  static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("cannot read the screen's pixels");
    }
    const int redShift = ShiftOf(image->red_mask);
    const int greenShift = ShiftOf(image->green_mask);
    const int blueShift = ShiftOf(image->blue_mask);
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Each channel is cut out by its mask and moved down to bit 0: with a red mask of
            // 0xff0000, pixel 0x12ab34 gives red 0x12. The values are not rescaled, so channels of
            // 8 bits are expected.
            picture.SetPixel(
                x, y,
                platform::Rgb(static_cast<int>((pixel & image->red_mask) >> redShift),
                              static_cast<int>((pixel & image->green_mask) >> greenShift),
                              static_cast<int>((pixel & image->blue_mask) >> blueShift)));
        }
    }
    XDestroyImage(image);
    return picture;
}

void XSession::MovePointer(int x, int y) const {
    // The last argument of the XTEST calls is a delay in milliseconds, not a time stamp;
    // CurrentTime is 0 and so means at once.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
    XSync(m_display, False);
}

void XSession::Click(unsigned button) const {
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
}

void XSession::PressKey(const char* keyName) const {
    const KeySym symbol = XStringToKeysym(keyName);
    // Only the key is looked up, not the modifiers its symbol needs: "A" and "a" press the same
    // key. Hold "Shift_L" with HoldKey() around the call to get the shifted symbol.
    const KeyCode code = XKeysymToKeycode(m_display, symbol);
    if (symbol == NoSymbol || code == 0) {
        throw std::runtime_error(std::string("no key for ") + keyName);
    }
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XSync(m_display, False);
}

void XSession::HoldKey(const char* keyName, bool down) const {
    const KeySym symbol = XStringToKeysym(keyName);
    const KeyCode code = XKeysymToKeycode(m_display, symbol);
    if (symbol == NoSymbol || code == 0) {
        throw std::runtime_error(std::string("no key for ") + keyName);
    }
    // The server keeps the key down until a second call with false, so each press needs its
    // release, or later clicks and keys arrive modified.
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    XSync(m_display, False);
}

PointerPicture XSession::ShownCursor() const {
    PointerPicture shape;
    XFixesCursorImage* image = XFixesGetCursorImage(m_display);
    if (image == nullptr) {
        // Without an image the result has zero size and no pixels.
        return shape;
    }
    shape.Width = image->width;
    shape.Height = image->height;
    shape.HotX = image->xhot;
    shape.HotY = image->yhot;
    // Width and height are 16-bit numbers, widened before the product is taken.
    const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
    for (std::size_t i = 0; i < count; ++i) {
        // XFixes stores each 32-bit pixel in an unsigned long, which may be 64 bits wide, so the
        // pixels are narrowed one by one and not copied as a block.
        shape.Pixels.push_back(static_cast<std::uint32_t>(image->pixels[i]));
    }
    XFree(image);
    return shape;
}

void XSession::RequestClose(WindowId window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window, here the game, which decides for itself whether to close.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

void SendWakeUpMessage(const std::string& displayName, WindowId window) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        throw std::runtime_error("cannot open display " + displayName);
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_SDL_WAKEUP", False);
    event.xclient.format = 8;
    XSendEvent(display, window, False, NoEventMask, &event);
    // Waits for the server's answer, so that a BadWindow error reaches the handler before the
    // connection is closed and not after this function has returned.
    XSync(display, False);
    XCloseDisplay(display);
}

void RestoreDefaultErrorHandler() {
    // Null stands for Xlib's default handler. It takes effect for every connection in the process,
    // including that of an XSession still open.
    XSetErrorHandler(nullptr);
}

} // namespace e2e
