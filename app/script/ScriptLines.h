// Hands out the lines of a script one by one, with their numbers. A script
// the game recorded may end in a line cut off while it was being written (the
// game died): that line is held back and reported instead.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace app {

class ScriptLines {
public:
    explicit ScriptLines(std::istream& script) : m_script(script) {}

    // The next line; nothing at the end of the script, or at a cut-off last line.
    std::optional<std::string> Next();
    // The number of the line handed out last (1-based).
    int Number() const { return m_number; }
    // Whether the script ended in a cut-off line, whose number is Number().
    bool CutOff() const { return m_cutOff; }

private:
    std::istream& m_script;
    int m_number = 0;
    bool m_recording = false;
    bool m_cutOff = false;
};

} // namespace app
