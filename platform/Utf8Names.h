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
// system's wide calls open (a name that is no UTF-8 gives an empty path,
// which opens nothing); elsewhere the bytes are the name.
std::filesystem::path PathFromUtf8(const std::string& name);

// std::fopen by a UTF-8 file name, with the same modes and errno.
std::FILE* OpenFile(const std::string& name, const char* mode);

// The program's arguments, the program first, in UTF-8: on Windows read from
// the wide command line, elsewhere argv as it is.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

} // namespace platform
