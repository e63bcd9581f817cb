/*
 * Limits what a fuzzed script may cost by filtering it line by line before it runs. Apply splits
 * the text and Admit returns each line to keep, or nothing when it would exceed a limit. The
 * running totals live in the object and are not cleared between calls, so later scripts given to
 * the same object share what is left.
 */
#include "fuzz/ScriptBudget.h"

#include "app/sim/Simulator.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace fuzz {

namespace {

// A whole word as a decimal number; nothing when the runner would refuse it.
std::optional<std::int64_t> Number(const std::string& word) {
    std::int64_t value = 0;
    const char* last = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), last, value);
    // The whole word must be used up: "12x" stops at the x and gives nothing, as do an empty word
    // and a value too large for 64 bits.
    if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    return value;
}

bool IsTickCommand(const std::string& command) {
    return command == "timer1" || command == "timer2" || command == "animate";
}

} // namespace

ScriptBudget::ScriptBudget(std::filesystem::path snapFile) : m_snapFile(std::move(snapFile)) {}

bool ScriptBudget::Spend(std::int64_t& spent, std::int64_t amount, std::int64_t limit) {
    // Compares with what is left instead of adding first, so a huge amount cannot overflow. With a
    // limit of 100 and 90 spent, 10 passes and 11 is refused, leaving the total unchanged.
    if (amount > limit - spent) {
        return false;
    }
    // A negative amount costs nothing and must not win budget back.
    spent += std::max<std::int64_t>(amount, 0);
    return true;
}

std::optional<std::string> ScriptBudget::Admit(const std::string& line) {
    std::vector<std::string> words = app::SplitScriptLine(line);
    if (words.empty() || words[0][0] == '#') {
        return line;
    }
    // A command held for the start-up costs what it costs anywhere.
    if (words[0] == "early" && words.size() > 1) {
        words.erase(words.begin());
    }
    if (m_commands >= MaxCommands) {
        return std::nullopt;
    }
    // A line the runner refuses passes unchanged: it ends the script there.
    const std::string& command = words[0];
    std::string admitted = line;
    if (command == "run" && words.size() == 2) {
        if (const auto ms = Number(words[1]); ms && !Spend(m_runMs, *ms, MaxRunMs)) {
            return std::nullopt;
        }
    } else if (IsTickCommand(command) && words.size() <= 2) {
        // A tick command without a count costs one tick.
        const auto count = words.size() == 2 ? Number(words[1]) : std::optional<std::int64_t>(1);
        if (count && !Spend(m_ticks, *count, MaxTicks)) {
            return std::nullopt;
        }
    } else if (command == "screen" && words.size() == 3) {
        const auto width = Number(words[1]);
        const auto height = Number(words[2]);
        // Capping both sides at 100000 keeps the product within 10 billion, which fits in 64 bits.
        if (width && height && *width > 0 && *height > 0 && *width <= 100000 && *height <= 100000 &&
            *width * *height > MaxScreenPixels) {
            return std::nullopt;
        }
    } else if (command == "snap" && words.size() == 3) {
        if (!Spend(m_snaps, 1, MaxSnaps)) {
            return std::nullopt;
        }
        // The script's own file name is replaced, so every snapshot goes to the one given file.
        admitted = "snap " + words[1] + " " + m_snapFile.string();
    }
    ++m_commands;
    return admitted;
}

std::string ScriptBudget::Apply(const std::string& script) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        // A refused line is dropped alone; later lines that still fit are kept.
        if (const auto admitted = Admit(line)) {
            out += *admitted;
            out += '\n';
        }
    }
    return out;
}

} // namespace fuzz
