// Keeps a fuzzed simulator script within bounds of time and memory: lines
// that would advance the virtual clock or deliver ticks past the budget of an
// input, make a huge screen, or run after the line budget is spent are left
// out, and every snapshot goes to one file in a scratch folder. The script
// language itself is untouched: what is let through runs as written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace fuzz {

class ScriptBudget {
public:
    // Command lines run per input, virtual milliseconds of `run` and ticks of
    // `timer1`, `timer2` and `animate` together, snapshots, and the largest
    // screen in pixels.
    static constexpr int MaxCommands = 200;
    static constexpr std::int64_t MaxRunMs = 5000;
    static constexpr std::int64_t MaxTicks = 300;
    static constexpr int MaxSnaps = 3;
    static constexpr std::int64_t MaxScreenPixels = 2048 * 1024;

    explicit ScriptBudget(std::filesystem::path snapFile);

    // The line to run in place of `line`, or nothing when it is left out.
    // Blank lines and comments pass unchanged and cost nothing.
    std::optional<std::string> Admit(const std::string& line);

    // The whole script with the budget applied, one admitted line a line.
    std::string Apply(const std::string& script);

private:
    bool Spend(std::int64_t& spent, std::int64_t amount, std::int64_t limit);

    std::filesystem::path m_snapFile;
    int m_commands = 0;
    std::int64_t m_runMs = 0;
    std::int64_t m_ticks = 0;
    std::int64_t m_snaps = 0;
};

} // namespace fuzz
