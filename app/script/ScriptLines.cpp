/*
 * Reads a script line by line, counting, and withholds an unterminated last line of a recording.
 */
#include "app/script/ScriptLines.h"

#include "app/script/ScriptParser.h"

#include <istream>

namespace app {

std::optional<std::string> ScriptLines::Next() {
    std::string line;
    if (m_cutOff || !std::getline(m_script, line)) {
        return std::nullopt;
    }
    ++m_number;
    if (m_number == 1) {
        m_recording = line.rfind(RecordingMark, 0) == 0;
    }
    // getline reaches the end of the stream here when no line end closed the line.
    if (m_recording && m_script.eof()) {
        m_cutOff = true;
        return std::nullopt;
    }
    return line;
}

} // namespace app
