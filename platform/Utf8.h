// Reads UTF-8 text character by character: the one decoder that the check of
// whole texts, the text renderer and the conversions to UTF-16 share, so that
// each of them sees the same characters and the same broken ones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The character that starts at a position of UTF-8 text.
struct Utf8Character {
    // The code point; meaningful only for a well-formed character.
    char32_t CodePoint = 0;
    // The bytes it takes, 1 to 4. For an ill-formed sequence: the longest
    // start of it that could still have become a character, at least one
    // byte (the "maximal subpart" of the Unicode standard), so that a reader
    // that replaces each such part by one U+FFFD shows one replacement for a
    // character cut short and reads the next one whole.
    std::size_t Length = 1;
    // False for a stray continuation byte, a byte that starts no character
    // (C0, C1, F5 to FF), an overlong form, a surrogate, a value past
    // U+10FFFF, and a character cut short by another byte or the end.
    bool WellFormed = false;
};

// Decodes the character that starts at text[i]. i must lie inside the text.
Utf8Character DecodeUtf8(std::string_view text, std::size_t i);

// The length of the well-formed UTF-8 character that starts at text[i] (1 to
// 4), or 0 when the bytes there are ill-formed. i must lie inside the text.
inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const Utf8Character c = DecodeUtf8(text, i);
    return c.WellFormed ? c.Length : 0;
}

// The bytes of the character that starts at text[i] as the text renderer
// steps over it: a well-formed character whole, an ill-formed sequence as
// far as its maximal subpart goes (one replacement glyph). i must lie inside
// the text.
inline std::size_t CharacterLength(std::string_view text, std::size_t i) {
    return DecodeUtf8(text, i).Length;
}

// Whether the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Appends the code point c (at most U+10FFFF, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

} // namespace platform
