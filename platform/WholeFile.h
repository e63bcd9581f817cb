// Reads a whole file into memory, with the layer's error text for a file
// that cannot be opened or read.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The bytes of the file by the name as given (UTF-8, on Windows too). Only a
// regular file is read: a FIFO, a device, a socket or a directory is refused
// at once, without waiting for a writer. Throws FileOpenError(name) when the
// file is missing, of another kind, not readable, larger than maxBytes, or a
// read fails.
std::string ReadWholeFile(const std::string& fileName, std::uint64_t maxBytes);

} // namespace platform
