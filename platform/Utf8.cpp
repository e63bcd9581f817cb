/*
 * Decodes UTF-8 one character at a time and encodes single code points. The decoder takes the
 * length and the second byte's range from the lead byte, then checks and folds in the continuation
 * bytes. The check of a whole text walks along by the lengths the decoder returns and stops at the
 * first broken sequence.
 */
#include "platform/Utf8.h"

namespace platform {

Utf8Character DecodeUtf8(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = at(i);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The range of the second byte: the lead bytes that could start an
    // overlong form, a surrogate or a value past U+10FFFF narrow it.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        // E0 9F BF would give U+07FF, which fits in two bytes, so E0 needs A0 or more; ED 9F BF is
        // U+D7FF, the last before the surrogates.
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        // The end is tested first, so that at() never reads past the text. E2 82 41 stops at k =
        // 2, and the 41 is left for the next call.
        if (i + k >= text.size() || at(i + k) < low || at(i + k) > high) {
            // The bytes read so far could still have become a character.
            return {0, k, false};
        }
        // E2 82 AC: 0x02 becomes 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (at(i + k) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, length, true};
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = DecodeUtf8(text, i);
        if (!c.WellFormed) {
            return false;
        }
        i += c.Length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace platform
