#include "platform/TextWrap.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// The byte offsets where the characters of the paragraph end, in order.
std::vector<std::size_t> CharacterEnds(std::string_view paragraph) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < paragraph.size();) {
        i += CharacterLength(paragraph, i);
        ends.push_back(i);
    }
    return ends;
}

// Appends the wrapped lines of a paragraph without line breaks.
void WrapParagraph(TextRenderer& text, std::string_view paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
    while (!paragraph.empty()) {
        const std::vector<std::size_t> ends = CharacterEnds(paragraph);
        const auto fits = [&](std::size_t bytes) {
            return text.Measure(std::string(paragraph.substr(0, bytes))).Width <= maxWidth;
        };
        if (fits(paragraph.size())) {
            lines.emplace_back(paragraph);
            return;
        }
        // The most characters that fit, at least one: widths grow with the
        // prefix, so a binary search over the character ends finds them.
        std::size_t low = 0; // ends[low] is known to be kept
        std::size_t high = ends.size() - 1; // ends[high] is known not to fit
        while (high - low > 1) {
            const std::size_t middle = (low + high) / 2;
            (fits(ends[middle]) ? low : high) = middle;
        }
        std::size_t cut = ends[low];
        // Break at the last blank within what fits, when there is one after
        // the line's first character.
        const std::size_t blank = paragraph.substr(0, cut + 1).find_last_of(' ');
        if (blank != std::string_view::npos && blank > 0) {
            cut = blank;
        }
        std::string_view line = paragraph.substr(0, cut);
        line = line.substr(0, line.find_last_not_of(' ') + 1);
        lines.emplace_back(line);
        paragraph.remove_prefix(cut);
        paragraph.remove_prefix(std::min(paragraph.find_first_not_of(' '), paragraph.size()));
    }
}

} // namespace

std::vector<std::string> WrapText(TextRenderer& text, const std::string& message, int maxWidth) {
    std::vector<std::string> lines;
    std::string_view rest = message;
    for (;;) {
        const std::size_t end = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, end);
        const std::size_t before = lines.size();
        WrapParagraph(text, paragraph, maxWidth, lines);
        if (lines.size() == before) {
            lines.emplace_back(); // an empty paragraph is an empty line
        }
        if (end == std::string_view::npos) {
            return lines;
        }
        rest.remove_prefix(end + 1);
    }
}

} // namespace platform
