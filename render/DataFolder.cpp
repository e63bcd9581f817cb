#include "render/DataFolder.h"

#include "platform/BmpFile.h"
#include "platform/Error.h"
#include "platform/Utf8Names.h"
#include "platform/WholeFile.h"

#include <span>

namespace render {

// On Windows the layer opens UTF-8 names through the wide calls.
DataFolder::DataFolder(const std::filesystem::path& folder)
    : m_folder(platform::Utf8FromPath(folder)) {}

std::string DataFolder::PathOf(const std::string& name) const {
    if (m_folder.empty()) {
        return name;
    }
    const char last = m_folder.back();
    return m_folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

std::string DataFolder::Read(const std::string& name, std::uint64_t maxBytes) const {
    try {
        return platform::ReadWholeFile(PathOf(name), maxBytes);
    } catch (const platform::Error&) {
        // ReadWholeFile throws nothing but the open error of the name it was given.
        throw platform::FileOpenError(name);
    }
}

platform::Bitmap DataFolder::Picture(const std::string& name) const {
    const std::string bytes = Read(name, platform::MaxBmpFileBytes);
    return platform::DecodeBmp({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

} // namespace render
