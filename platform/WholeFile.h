// Reads a whole file into memory, with the layer's error text for a file
// that cannot be opened.
#pragma once

#include <string>

namespace platform {

// The bytes of the file by the name as given. Throws FileOpenError(name) when
// it cannot be opened or read: missing, a directory, no access.
std::string ReadWholeFile(const std::string& fileName);

} // namespace platform
