// Splits a text file into lines, standing in for the hidden multi-line text box
// that the level loader reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class LineReader {
public:
    // Replaces the lines with those of the text: a line ends at CR LF, a lone
    // CR or a lone LF; a line break at the very end starts no further line.
    void SetText(const std::string& text);

    // Reads the file by the name as given; throws FileOpenError(name) when it
    // cannot be opened or read (missing, no regular file, no access, larger
    // than maxBytes).
    void LoadFromFile(const std::string& fileName, std::uint64_t maxBytes);

    int Count() const { return static_cast<int>(m_lines.size()); }

    // Line `index`; an empty line for an index outside 0 to Count() - 1.
    const std::string& Line(int index) const;

private:
    std::vector<std::string> m_lines;
};

} // namespace platform
