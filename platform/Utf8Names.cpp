/*
 * Carries file names and program arguments between UTF-8 and the system's own form. On Windows
 * names pass through UTF-16 and the wide calls; elsewhere the bytes go through unchanged.
 */
#include "platform/Utf8Names.h"

#include "platform/Utf16.h"
#include "platform/Utf8.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace platform {

#ifdef _WIN32

std::filesystem::path PathFromUtf8(const std::string& name) {
    // The conversion would put U+FFFD in place of the broken bytes, which
    // names another file; such a name opens nothing instead.
    if (!IsValidUtf8(name)) {
        return {};
    }
    return std::filesystem::path(WideFromUtf8(name));
}

std::FILE* OpenFile(const std::string& name, const char* mode) {
    // A broken name arrives here as an empty path, so the open fails and gives a null pointer.
    return _wfopen(PathFromUtf8(name).c_str(), WideFromUtf8(mode).c_str());
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // When the command line cannot be split, the narrow arguments stand in, unconverted.
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide[i]));
    }
    // The array and its strings are one block, freed once, after the loop has converted every
    // string.
    LocalFree(wide);
    return arguments;
}

#else

std::filesystem::path PathFromUtf8(const std::string& name) {
    return name;
}

std::FILE* OpenFile(const std::string& name, const char* mode) {
    return std::fopen(name.c_str(), mode);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

#endif

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

} // namespace platform
