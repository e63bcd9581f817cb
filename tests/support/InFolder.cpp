#include "support/InFolder.h"

namespace testsupport {

InFolder::InFolder(const std::filesystem::path& folder)
    : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

InFolder::~InFolder() {
    // A destructor must not throw; a folder that vanished leaves us where we are.
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

} // namespace testsupport
