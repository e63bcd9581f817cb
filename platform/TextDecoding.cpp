/*
 * Chooses a reading for a whole line, never for parts of it: DecodeLine tests it with IsValidUtf8,
 * and a single ill-formed byte sends all of it, valid sequences included, through
 * Windows1252ToUtf8.
 */
#include "platform/TextDecoding.h"

#include "platform/Utf8.h"

#include <array>

namespace platform {

namespace {

// Windows-1252's characters for 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> Row80To9F{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

} // namespace

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative; the cast keeps the range test and
        // index right: 0x93 gives index 19, U+201C.
        const auto byte = static_cast<unsigned char>(c);
        const bool high = byte >= 0x80 && byte < 0xA0;
        AppendUtf8(out, high ? Row80To9F[byte - 0x80] : char32_t{byte});
    }
    return out;
}

std::string DecodeLine(std::string_view line) {
    return IsValidUtf8(line) ? std::string(line) : Windows1252ToUtf8(line);
}

} // namespace platform
