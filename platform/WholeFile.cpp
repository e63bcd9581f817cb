#include "platform/WholeFile.h"

#include "platform/Error.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {

std::string ReadWholeFile(const std::string& fileName) {
    // A directory opens as a stream on some systems; it is no file to read.
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) {
        throw FileOpenError(fileName);
    }
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        throw FileOpenError(fileName);
    }
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        throw FileOpenError(fileName);
    }
    return bytes;
}

} // namespace platform
