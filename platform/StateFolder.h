// The folder where the system keeps a program's per-user state (what a
// player would not want to lose, but need not see among their documents).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Reads an environment variable: nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::filesystem::path>(const char* name)>;

// The program's state folder, named appFolder inside the system's folder for
// per-user state: $XDG_STATE_HOME (only an absolute one counts), else
// ~/.local/state, on Unix; %LOCALAPPDATA% on Windows. Empty when the
// environment names no such place. Nothing is made.
std::filesystem::path StateFolder(const std::string& appFolder);
std::filesystem::path StateFolder(const std::string& appFolder, const EnvironmentLookup& lookup);

// The process's own environment, in the system's encoding of file names.
std::optional<std::filesystem::path> ProcessEnvironment(const char* name);

} // namespace platform
