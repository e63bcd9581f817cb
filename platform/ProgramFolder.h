// The folder that holds the running program's file, asked of the system
// rather than read from argv[0], which names whatever the caller chose.
#pragma once

#include <filesystem>

namespace platform {

// The running program's folder: on Linux that of /proc/self/exe, links
// resolved, on Windows that of the module's own file name. Empty where the
// system does not say.
std::filesystem::path ProgramFolder();

} // namespace platform
