#include "platform/sdl/WindowsErrorBox.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

#ifdef _WIN32

std::wstring Utf16(const std::string& utf8) {
    if (utf8.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), n);
    return text;
}

bool ShowWindowsErrorBox(const std::string& caption, const std::string& text) {
    // Task-modal without an owner: every window of the program takes no input
    // while the box is up, as the game expects of its error box, whichever
    // window is shown at the time (at start-up none is).
    return MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(),
                       MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND) != 0;
}

#else

bool ShowWindowsErrorBox(const std::string&, const std::string&) {
    return false;
}

#endif

} // namespace platform
