#include "platform/LineReader.h"
#include "platform/TextDecoding.h"
#include "platform/WholeFile.h"

#include <limits>
#include <stdexcept>

namespace platform {

namespace {

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

void LineReader::SetText(std::string text) {
    m_starts = std::vector<std::uint32_t>();
    m_text.clear();
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("line reader: text of 4 GiB or more");
    }
    // Two passes, counting first: the table of starts is made once at its
    // size, with no growth that would hold two copies of it for a while.
    const auto eachLine = [&text](auto&& visit) {
        std::size_t position = 0;
        while (position < text.size()) {
            visit(position);
            while (position < text.size() && !IsBreak(text[position])) {
                ++position;
            }
            // CR LF is one break; a lone CR or LF is one too.
            if (position < text.size()) {
                const bool crLf = text[position] == '\r' && position + 1 < text.size() &&
                                  text[position + 1] == '\n';
                position += crLf ? 2 : 1;
            }
        }
    };
    std::size_t count = 0;
    eachLine([&count](std::size_t) { ++count; });
    m_starts.reserve(count);
    eachLine([this](std::size_t start) { m_starts.push_back(static_cast<std::uint32_t>(start)); });
    m_text = std::move(text);
}

void LineReader::LoadFromFile(const std::string& fileName, std::uint64_t maxBytes) {
    SetText(ReadWholeFile(fileName, maxBytes));
}

std::string LineReader::Line(int index) const {
    if (index < 0 || index >= Count()) {
        return {};
    }
    const std::size_t start = m_starts[index];
    std::size_t end = start;
    while (end < m_text.size() && !IsBreak(m_text[end])) {
        ++end;
    }
    // The file is 8-bit text: each line is read as UTF-8 or else as Windows-1252.
    return DecodeLine(std::string_view(m_text).substr(start, end - start));
}

} // namespace platform
