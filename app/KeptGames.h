// The games kept in the player's state folder: every game is written there as
// a recording while it is played, named by the time it began, so that it can
// be continued after the window, the program or the computer went away. The
// five written last are kept; nothing else in the folder is touched.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// The state folder cannot be made or read.
class KeepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeptGames {
public:
    // How many games are kept.
    static constexpr std::size_t Kept = 5;

    explicit KeptGames(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // The game's folder in the system's state folder; empty when the system names none.
    static std::filesystem::path DefaultFolder();

    const std::filesystem::path& Folder() const { return m_folder; }

    // Makes the folder and its parents; throws KeepError with the reason.
    void MakeFolder() const;

    // The kept games, the one written last first (by name where two were
    // written at the same moment). Only files named as a kept game count.
    std::vector<std::filesystem::path> List() const;
    std::optional<std::filesystem::path> Newest() const;

    // A free name for a game begun at the time (local time):
    // 2026-12-17_14-40-12.sim, or 2026-12-17_14-40-12-2.sim when that is taken.
    std::filesystem::path NameFor(std::time_t begun) const;

    // Removes all but the Kept games written last; spare is never removed
    // (the recording a game was continued from). Failures are left unreported:
    // an old game that stays does no harm.
    void Prune(const std::filesystem::path& spare = {}) const;

    // Whether the file name is one NameFor gives.
    static bool IsKeptName(const std::string& name);

private:
    std::filesystem::path m_folder;
};

// The UTF-8 name of a path, as the game's messages and the recorder take names.
std::string Utf8Name(const std::filesystem::path& path);

} // namespace app
