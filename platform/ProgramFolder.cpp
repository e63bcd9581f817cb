#include "platform/ProgramFolder.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <system_error>
#include <vector>

namespace platform {

#ifdef _WIN32

std::filesystem::path ProgramFolder() {
    // The buffer grows until the whole name fits: a name that is cut off
    // fills it to the last character.
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            return std::filesystem::path(std::wstring(name.data(), length)).parent_path();
        }
        if (name.size() >= 32768) {
            return {};
        }
        name.resize(name.size() * 2);
    }
}

#else

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

#endif

} // namespace platform
