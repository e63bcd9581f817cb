// Splits a text file into lines, standing in for the hidden multi-line text box
// that the level loader reads. The text is kept once, with where each line
// starts: a line costs four bytes beyond its own, however short it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class LineReader {
public:
    // Replaces the lines with those of the text: a line ends at CR LF, a lone
    // CR or a lone LF; a line break at the very end starts no further line.
    // Throws std::length_error for a text of 4 GiB or more.
    void SetText(std::string text);

    // Reads the file by the name as given; throws FileOpenError(name) when it
    // cannot be opened or read (missing, no regular file, no access, larger
    // than maxBytes).
    void LoadFromFile(const std::string& fileName, std::uint64_t maxBytes);

    int Count() const { return static_cast<int>(m_starts.size()); }

    // Line `index` without its line break, in UTF-8: as written when it is
    // valid UTF-8, else read as Windows-1252 (DecodeLine); an empty line for
    // an index outside 0 to Count() - 1.
    std::string Line(int index) const;

private:
    std::string m_text;
    std::vector<std::uint32_t> m_starts; // the byte where each line starts
};

} // namespace platform
