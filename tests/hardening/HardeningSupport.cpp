#include "HardeningSupport.h"

namespace hardening {

namespace {

// Keeps the scratch folder the working directory while the game opens its
// files, and restores the old one afterwards.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(m_old); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path m_old;
};

// The length of the UTF-8 sequence starting at bytes[i], or 0 when none starts there.
std::size_t SequenceLength(const std::string& bytes, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned lead = at(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(ERZFRONT_FIXTURES) / "hardening" / name;
}

bool IsValidUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::vector<std::string> StringList(const testsupport::Json& array) {
    std::vector<std::string> strings;
    for (const testsupport::Json& item : array.Items()) {
        strings.push_back(item.Str());
    }
    return strings;
}

InProcessGame::InProcessGame(const std::string& levelText, std::uint32_t seed)
    : m_runner(m_out, m_err) {
    m_folder.Write("lev1.dat", levelText);
    InFolder inFolder(m_folder.Path());
    m_runner.Execute("seed " + std::to_string(seed));
    m_runner.Execute("start");
}

} // namespace hardening
