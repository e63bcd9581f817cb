// Starts a program under X11 and measures the time from just before its exec
// to its first presented frame: a top-level window of the given size that is
// mapped and shows, at the given point, pixels that are neither black (no
// frame yet) nor the window's background grey (a frame without the map).
// Prints "pid milliseconds window left top" and leaves the program running,
// for scripts/display-perf.sh. Exits with 1 when no such frame comes within
// the time limit or the program ends first.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long BackgroundGrey = 0xF0F0F0;
constexpr int PatchSize = 8;
constexpr auto PollInterval = std::chrono::milliseconds(1);
constexpr auto TimeLimit = std::chrono::seconds(20);

struct Wanted {
    int Width;
    int Height;
    int PatchX;
    int PatchY;
};

// Windows come and go while we look; a request on a vanished one is no error.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Whether at least half of the patch shows something other than black or grey.
bool ShowsTheMap(Display* display, Window window, const Wanted& wanted) {
    XImage* image = XGetImage(display, window, wanted.PatchX, wanted.PatchY, PatchSize, PatchSize,
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    int drawn = 0;
    for (int y = 0; y < PatchSize; ++y) {
        for (int x = 0; x < PatchSize; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFF;
            if (pixel != 0 && pixel != BackgroundGrey) {
                ++drawn;
            }
        }
    }
    XDestroyImage(image);
    return drawn * 2 >= PatchSize * PatchSize;
}

// The mapped top-level window of the wanted size that shows the map, or 0.
Window FindFrame(Display* display, const Wanted& wanted, XWindowAttributes& found) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window frame = 0;
    for (unsigned i = 0; i < count && frame == 0; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && attributes.width == wanted.Width &&
            attributes.height == wanted.Height && ShowsTheMap(display, children[i], wanted)) {
            frame = children[i];
            found = attributes;
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return frame;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 7 || std::string_view(argv[5]) != "--") {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT PATCH_X PATCH_Y -- PROGRAM [ARGS]\n", argv[0]);
        return 2;
    }
    const Wanted wanted{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                        std::atoi(argv[4])};
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's output goes to our standard error, so that whoever
        // reads our one line of output is not kept waiting for the program.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execv(argv[6], argv + 6);
        _exit(127);
    }
    while (Clock::now() - start < TimeLimit) {
        XWindowAttributes attributes{};
        if (const Window frame = FindFrame(display, wanted, attributes)) {
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::printf("%d %.1f 0x%lx %d %d\n", static_cast<int>(pid), ms, frame, attributes.x,
                        attributes.y);
            return 0;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "the program ended before its first frame\n");
            return 1;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    std::fprintf(stderr, "no frame within the time limit\n");
    kill(pid, SIGTERM);
    return 1;
}
