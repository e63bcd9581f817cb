// Checks UTF-8 text character by character: where a well-formed character
// starts and how long it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The length of the UTF-8 character that starts at text[i] (1 to 4), or 0
// when the bytes there are no well-formed character: a stray continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF or a sequence cut
// off by the end of the text. i must lie inside the text.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The bytes of the character that starts at text[i] as a text renderer
// steps over it: a well-formed character whole, any other byte alone. i must
// lie inside the text.
inline std::size_t CharacterLength(std::string_view text, std::size_t i) {
    const std::size_t length = Utf8SequenceLength(text, i);
    return length == 0 ? 1 : length;
}

// Whether the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Appends the code point c (at most U+10FFFF, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

} // namespace platform
