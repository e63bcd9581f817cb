#include "platform/sdl/StartupMessages.h"

#include "platform/Utf16.h"
#include "platform/sdl/WindowsErrorBox.h"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#else
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#endif
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/SdlWebBackend.h"
#endif

namespace platform {

#ifdef _WIN32

namespace {

// The caption of the message box, the program's name as the error box has it.
constexpr const char* Caption = "erzfront";

// Windows' own line ends, as its text files and consoles have them.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

bool WriteAll(HANDLE handle, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// A console takes UTF-16 through WriteConsoleW, whatever its code page.
bool WriteToConsole(HANDLE handle, const std::string& text) {
    const std::wstring wide = WideFromUtf8(WithCrLf(text));
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
           0;
}

// The console of the process that started the game (cmd.exe, PowerShell),
// attached once; null when it has none.
HANDLE ParentConsole() {
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
            return HANDLE{nullptr}; // ERROR_ACCESS_DENIED: attached already
        }
        const HANDLE handle =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        return handle == INVALID_HANDLE_VALUE ? HANDLE{nullptr} : handle;
    }();
    return console;
}

} // namespace

void ShowStartupMessage(StartupStream stream, const std::string& text, TextRenderer& /*glyphs*/,
                        Backend* /*running*/) {
    const HANDLE handle =
        GetStdHandle(stream == StartupStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    const DWORD type = handle == nullptr || handle == INVALID_HANDLE_VALUE
                           ? static_cast<DWORD>(FILE_TYPE_UNKNOWN)
                           : GetFileType(handle);
    // Redirected into a file or a pipe: the bytes as written, in UTF-8.
    if ((type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) && WriteAll(handle, WithCrLf(text))) {
        return;
    }
    // A console as the standard handle; a character device that is none
    // (NUL) takes the bytes.
    if (type == FILE_TYPE_CHAR &&
        (WriteToConsole(handle, text) || WriteAll(handle, WithCrLf(text)))) {
        return;
    }
    if (const HANDLE console = ParentConsole();
        console != nullptr && WriteToConsole(console, text)) {
        return;
    }
    std::string shown = text;
    while (!shown.empty() && shown.back() == '\n') {
        shown.pop_back();
    }
    if (stream == StartupStream::Error) {
        ShowWindowsErrorBox(Caption, shown);
    } else {
        MessageBoxW(nullptr, WideFromUtf8(shown).c_str(), WideFromUtf8(Caption).c_str(),
                    MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    }
}

#elif defined(__EMSCRIPTEN__)

void ShowStartupMessage(StartupStream stream, const std::string& text, TextRenderer& glyphs,
                        Backend* running) {
    if (stream != StartupStream::Output) {
        // Nobody reads a page's console: the message shows in the error box
        // on the page (which writes it to the console as well).
        std::string shown = text;
        while (!shown.empty() && shown.back() == '\n') {
            shown.pop_back();
        }
        if (running != nullptr) {
            // The page has one canvas, which the running game holds.
            running->ShowError("erzfront", shown);
            return;
        }
        try {
            // At the page's own pixels: no window of the game's needs to fit.
            SdlWebBackend backend(glyphs, ScaleChoice{1, {}});
            backend.ShowError("erzfront", shown);
            return;
        } catch (const std::exception&) {
            // No canvas to show it on: the console is all there is.
        }
    }
    std::FILE* out = stream == StartupStream::Output ? stdout : stderr;
    std::fputs(text.c_str(), out);
    std::fflush(out);
}

#else

void ShowStartupMessage(StartupStream stream, const std::string& text, TextRenderer& /*glyphs*/,
                        Backend* /*running*/) {
    std::FILE* out = stream == StartupStream::Output ? stdout : stderr;
    std::fputs(text.c_str(), out);
    std::fflush(out);
    // Started from the application menu, the output goes to a log nobody
    // reads: the player sees the box.
    if (stream == StartupStream::Notice && isatty(STDERR_FILENO) == 0) {
        std::string shown = text;
        while (!shown.empty() && shown.back() == '\n') {
            shown.pop_back();
        }
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "erzfront", shown.c_str(), nullptr);
    }
}

#endif

} // namespace platform
