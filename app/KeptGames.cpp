/*
 * Manages the recordings in one folder by file name and time of last writing. NameFor builds a
 * name from the time a game began, and IsKeptName recognises that shape again, so List can pass
 * over everything else. Newest and Prune both rest on List's order, newest first. No list is held
 * between calls: each call reads the folder afresh. MakeFolder has to succeed before a file can be
 * opened under a name from NameFor.
 */
#include "app/KeptGames.h"

#include "app/Recorder.h"
#include "app/TimeText.h"
#include "platform/StateFolder.h"
#include "platform/Utf8Names.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace app {

namespace {

constexpr const char* Extension = ".sim";

// A range that runs past the end counts as no digits, so callers need not check the length first.
bool Digits(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) {
        return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

struct Entry {
    std::filesystem::path Path;
    std::filesystem::file_time_type Written;
};

} // namespace

std::filesystem::path KeptGames::DefaultFolder() {
#ifdef _WIN32
    return platform::StateFolder("Erzfront");
#else
    return platform::StateFolder("erzfront");
#endif
}

void KeptGames::MakeFolder() const {
    // DefaultFolder can give an empty path, which is refused here before anything is created.
    if (m_folder.empty()) {
        throw KeepError("the system names no folder for the player's state");
    }
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        // The system's own code is mapped to the portable one first, because WriteFailureText
        // compares errno values.
        throw KeepError(Utf8Name(m_folder) + ": " +
                        WriteFailureText(error.default_error_condition().value()));
    }
    // Something other than a folder may already bear the name without create_directories reporting
    // it.
    if (!std::filesystem::is_directory(m_folder, error)) {
        throw KeepError(Utf8Name(m_folder) + " is not a folder");
    }
}

bool KeptGames::IsKeptName(const std::string& name) {
    // YYYY-MM-DD_hh-mm-ss, an optional -N, then the extension.
    const std::string pattern = "dddd-dd-dd_dd-dd-dd";
    if (name.size() < pattern.size() + std::strlen(Extension) ||
        name.compare(name.size() - std::strlen(Extension), std::string::npos, Extension) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == 'd' ? !Digits(name, i, 1) : name[i] != pattern[i]) {
            return false;
        }
    }
    // What stands between stamp and extension is nothing or a dash with at least one digit. In
    // 2026-12-17_14-40-12-2.sim the 25 characters less 4 and 19 leave 2, the "-2"; a lone dash
    // leaves 1 and is refused.
    const std::size_t rest = name.size() - std::strlen(Extension) - pattern.size();
    return rest == 0 || (rest >= 2 && name[pattern.size()] == '-' &&
                         Digits(name, pattern.size() + 1, rest - 1));
}

std::vector<std::filesystem::path> KeptGames::List() const {
    std::vector<Entry> entries;
    std::error_code error;
    // A folder that is missing or cannot be read gives an empty list, not an exception.
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code statusError;
        // A link or a folder under a kept name is not ours: it is never listed, so never removed.
        if (!it->is_regular_file(statusError) || it->is_symlink(statusError) ||
            !IsKeptName(Utf8Name(it->path().filename()))) {
            continue;
        }
        // The time is read once per file, so the sort sees a fixed order even while a game is
        // being written.
        const auto written = it->last_write_time(statusError);
        if (!statusError) {
            entries.push_back({it->path(), written});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.Written != b.Written ? a.Written > b.Written : a.Path.filename() > b.Path.filename();
    });
    std::vector<std::filesystem::path> paths;
    for (const Entry& entry : entries) {
        paths.push_back(entry.Path);
    }
    return paths;
}

std::optional<std::filesystem::path> KeptGames::Newest() const {
    const auto games = List();
    if (games.empty()) {
        return std::nullopt;
    }
    return games.front();
}

std::filesystem::path KeptGames::NameFor(std::time_t begun) const {
    const std::string stamp = TimeText(begun, TimeZone::Local, "%Y-%m-%d_%H-%M-%S");
    for (int n = 1;; ++n) {
        const std::string name =
            stamp + (n == 1 ? "" : "-" + std::to_string(n)) + Extension;
        std::error_code error;
        const std::filesystem::path path = m_folder / name;
        // The link itself is looked at, not its target, so a dangling link also counts as taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            return path;
        }
    }
}

void KeptGames::Prune(const std::filesystem::path& spare) const {
    const auto games = List();
    // With seven games, indices 5 and 6 go. A spare among them stays in addition to the five.
    for (std::size_t i = Kept; i < games.size(); ++i) {
        std::error_code error;
        // This compares the files themselves, so a differently spelled path to the spare still
        // protects it.
        if (!spare.empty() && std::filesystem::equivalent(games[i], spare, error)) {
            continue;
        }
        std::filesystem::remove(games[i], error);
    }
}

std::string Utf8Name(const std::filesystem::path& path) {
    // In C++20 u8string gives char8_t characters, so the bytes are copied over into a plain
    // string.
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

} // namespace app
