#include "platform/StateFolder.h"

#include "platform/Utf8Names.h"

#include <cstdlib>

namespace platform {

namespace {

// A variable that names a place: set, not empty, and absolute (a relative
// one would put the state wherever the program happens to be started).
std::optional<std::filesystem::path> Place(const EnvironmentLookup& lookup, const char* name) {
    std::optional<std::filesystem::path> value = lookup(name);
    if (!value || value->empty() || !value->is_absolute()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::filesystem::path StateFolder(const std::string& appFolder) {
    return StateFolder(appFolder, ProcessEnvironment);
}

#ifdef _WIN32

std::filesystem::path StateFolder(const std::string& appFolder, const EnvironmentLookup& lookup) {
    if (const auto local = Place(lookup, "LOCALAPPDATA")) {
        return *local / PathFromUtf8(appFolder);
    }
    return {};
}

std::optional<std::filesystem::path> ProcessEnvironment(const char* name) {
    // The wide environment: a user's folder may hold any character.
    const std::wstring wide = PathFromUtf8(name).wstring();
    const wchar_t* value = _wgetenv(wide.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

#else

std::filesystem::path StateFolder(const std::string& appFolder, const EnvironmentLookup& lookup) {
    if (const auto state = Place(lookup, "XDG_STATE_HOME")) {
        return *state / appFolder;
    }
    if (const auto home = Place(lookup, "HOME")) {
        return *home / ".local" / "state" / appFolder;
    }
    return {};
}

std::optional<std::filesystem::path> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

#endif

} // namespace platform
