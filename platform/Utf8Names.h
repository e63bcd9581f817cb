// File names and program arguments as the layer keeps them, in UTF-8, on
// every system: Windows names files and passes arguments in UTF-16, and its
// narrow file calls would read a UTF-8 name in the local code page instead.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The path for a UTF-8 file name. On Windows it holds the UTF-16 name the
// system's wide calls open (Utf16.h). A name that is not well-formed UTF-8
// gives an empty path there, which opens nothing: converted, its broken bytes
// would become U+FFFD and name some other file. Elsewhere the bytes are the
// name, whatever they are.
std::filesystem::path PathFromUtf8(const std::string& name);

// The UTF-8 name of a path, whatever the system's own form of it: the
// layer's and the game's messages and file calls take names so.
std::string Utf8FromPath(const std::filesystem::path& path);

// std::fopen by a UTF-8 file name, with the same modes and errno.
std::FILE* OpenFile(const std::string& name, const char* mode);

// The program's arguments, the program first, in UTF-8: on Windows read from
// the wide command line, elsewhere argv as it is. An unpaired surrogate, which
// a Windows file name may hold and UTF-8 cannot, arrives as U+FFFD: such a file
// cannot be named on the command line.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

} // namespace platform
