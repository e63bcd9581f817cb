/*
 * Gives the hardening tests their fixture paths, the strings of a JSON array, and a game started
 * in this process from a scratch folder.
 */
#include "HardeningSupport.h"

#include "support/InFolder.h"

namespace hardening {

std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(ERZFRONT_FIXTURES) / "hardening" / name;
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
    // The level has to be on disk before "start" runs, and the seed is set first so that it
    // already governs the start.
    m_folder.Write("lev1.dat", levelText);
    testsupport::InFolder inFolder(m_folder.Path());
    m_runner.Execute("seed " + std::to_string(seed));
    m_runner.Execute("start");
}

#ifndef _WIN32
double ProcessorSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
#endif

} // namespace hardening
