#include "fuzz/FuzzFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace fuzz {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "erzfront-fuzz-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot make a scratch folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    return name.data();
}

} // namespace

FuzzFolder::FuzzFolder()
    : m_previous(std::filesystem::current_path()), m_path(MakeTemporaryFolder()) {
    for (const auto& entry : std::filesystem::directory_iterator(ERZFRONT_DATA_DIR)) {
        if (entry.is_regular_file()) {
            std::filesystem::copy_file(entry.path(), m_path / entry.path().filename());
        }
    }
    std::filesystem::current_path(m_path);
}

FuzzFolder::~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace fuzz
