#include "platform/LineReader.h"
#include "platform/WholeFile.h"

namespace platform {

void LineReader::SetText(const std::string& text) {
    m_lines.clear();
    std::size_t start = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        const char c = text[position];
        if (c != '\r' && c != '\n') {
            ++position;
            continue;
        }
        m_lines.push_back(text.substr(start, position - start));
        const bool crLf = c == '\r' && position + 1 < text.size() && text[position + 1] == '\n';
        position += crLf ? 2 : 1;
        start = position;
    }
    // Text after the last line break is a last line without one.
    if (start < text.size()) {
        m_lines.push_back(text.substr(start));
    }
}

void LineReader::LoadFromFile(const std::string& fileName, std::uint64_t maxBytes) {
    SetText(ReadWholeFile(fileName, maxBytes));
}

const std::string& LineReader::Line(int index) const {
    static const std::string empty;
    if (index < 0 || index >= Count()) {
        return empty;
    }
    return m_lines[index];
}

} // namespace platform
