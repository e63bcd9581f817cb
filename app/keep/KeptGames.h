// The games kept in the player's state folder: every game is written there as
// a recording while it is played, under the time it began, so that it can be
// continued after the window, the program or the computer went away. They
// are ordered by when they were last played, which a number in each file
// says rather than any clock: one more than the highest kept when a game
// begins or goes on. The five played last are kept; a game that a running
// program owns is never removed, and nothing else in the folder is touched.
#pragma once

#include "platform/OwnedFile.h"

#include "platform/Message.h"
#include <cstdint>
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
    explicit KeepError(platform::Message reason)
        : std::runtime_error(reason.Source()), m_reason(std::move(reason)) {}
    // Why, as the game's error box puts it.
    const platform::Message& Reason() const { return m_reason; }

private:
    platform::Message m_reason;
};

// One kept game as the folder holds it.
struct KeptGame {
    std::filesystem::path Path;
    // Its place in the order of play: the highest number line in it; 0 for
    // a game kept by a version that wrote none.
    std::uint64_t Number = 0;
    // Whether the game got as far as its windows (a `start` line).
    bool Started = false;
    // Orders the games without a number among themselves, as that version did.
    std::filesystem::file_time_type Written;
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

    // The kept games, the one played last first: by number, then (among
    // games without one) by the time written, then by name. Only files named
    // as a kept game count.
    std::vector<KeptGame> List() const;
    // The game played last that got as far as its windows.
    std::optional<std::filesystem::path> Newest() const;
    // The number for a game that begins or goes on now.
    std::uint64_t NextNumber() const;

    // Makes the file for a game begun at the time (local time), owned by
    // this program: 2026-12-17_14-40-12.sim, or 2026-12-17_14-40-12-2.sim
    // when that name is taken, even by a game made at the same moment.
    platform::OwnedFile Create(std::time_t begun) const;

    // Removes all but the Kept games played last, counting `current` (the
    // game that begins now, which has no number yet) as the newest; spare
    // (the recording a game was continued from) and every game a running
    // program owns stay. Failures are left unreported: an old game that
    // stays does no harm.
    void Prune(const std::filesystem::path& current = {},
               const std::filesystem::path& spare = {}) const;

    // Whether the file name is one Create gives.
    static bool IsKeptName(const std::string& name);

    // The line that gives a kept game its number, with its line end.
    static std::string NumberLine(std::uint64_t number);
    // The highest number a kept game's text gives; 0 for none.
    static std::uint64_t NumberIn(const std::string& text);

private:
    std::filesystem::path m_folder;
};

} // namespace app
