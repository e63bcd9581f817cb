#include "platform/sdl/WindowsErrorBox.h"

#include "platform/Utf16.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

#ifdef _WIN32

bool ShowWindowsErrorBox(const std::string& caption, const std::string& text) {
    // Task-modal without an owner: every window of the program takes no input
    // while the box is up, as the game expects of its error box, whichever
    // window is shown at the time (at start-up none is).
    return MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                       MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND) != 0;
}

#else

bool ShowWindowsErrorBox(const std::string&, const std::string&) {
    return false;
}

#endif

} // namespace platform
