// Makes a folder the working folder of an in-process test for as long as the
// object lives, as the game opens its files from the working folder.
#pragma once

#include <filesystem>

namespace testsupport {

class InFolder {
public:
    // Switches to the folder; the destructor switches back to the one before.
    explicit InFolder(const std::filesystem::path& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace testsupport
