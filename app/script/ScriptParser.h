// Reads script lines into checked commands and writes commands as lines: the
// one parser of the language, used by the simulator, the replay, the check a
// replay makes before any window opens, and the recorder.
#pragma once

#include "app/script/ScriptCommand.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A malformed script line, or one whose output could not be written; the
// runner reports it with its line number.
class ScriptError : public std::runtime_error {
public:
    // line names the line it belongs to when it is found later than that line
    // was read; 0 for the line being run.
    explicit ScriptError(const std::string& text, int line = 0)
        : std::runtime_error(text), m_text(text), m_line(line) {}
    // The whole text: what() ends at a NUL byte that the script put into it.
    const std::string& Text() const { return m_text; }
    int Line() const { return m_line; }

private:
    std::string m_text;
    int m_line = 0;
};

// The text with every control character written as an escape (\0, \t, \n,
// \r, else \xHH), so that script text quoted in a message shows whole.
std::string EscapeControls(const std::string& text);

// The first words of a script the game recorded. In such a script a last line
// without its line end was cut off (the game died while writing it) and is
// not run.
inline constexpr const char* RecordingMark = "# erzfront recording";

// The words of a script line, as the parser reads them: separated by blanks.
std::vector<std::string> SplitScriptLine(const std::string& line);

// Reads the lines of one script in order. Besides each line's own form it
// checks where the line may stand: `screen` and `early` before `start`,
// `start` once, every command of the running game after it.
class ScriptParser {
public:
    // The command of the line; nothing for a blank line or a comment. Throws
    // ScriptError with what is wrong.
    std::optional<ScriptCommand> Read(const std::string& line);
    bool Started() const { return m_started; }

private:
    bool m_started = false;
};

// The line that reads back as the command.
std::string FormatCommand(const ScriptCommand& command);

} // namespace app
