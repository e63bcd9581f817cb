// Tests of reading 8-bit lines: valid UTF-8 is kept, anything else is read
// as Windows-1252, byte for byte.
#include "platform/TextDecoding.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace platform {
namespace {

// The bytes as C++ escapes, so a failure shows what went wrong.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", byte);
            out += buf;
        }
    }
    return out;
}

TEST(TextDecoding, ALineIsKeptWhenItIsUtf8AndElseReadAsWindows1252) {
    const struct {
        const char* Name;
        std::string Line;
        std::string Text; // UTF-8
    } cases[] = {
        {"ASCII", "1500", "1500"},
        {"empty", "", ""},
        {"UTF-8 umlauts",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"UTF-8 past the BMP", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"Windows-1252 umlauts",
         "Gr\xFC\xDF"
         "e \xE4",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xC3\xA4"},
        {"euro sign and quotes", "\x80 \x84\x93", "\xE2\x82\xAC \xE2\x80\x9E\xE2\x80\x9C"},
        {"edges of the 0x80 row", "\x9F\xA0\xFF", "\xC5\xB8\xC2\xA0\xC3\xBF"},
        // One byte that is no UTF-8 makes the whole line Windows-1252, also
        // its part that would have been UTF-8.
        {"UTF-8 and a stray byte", "\xC3\xA4\xE4", "\xC3\x83\xC2\xA4\xC3\xA4"},
        {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"cut-off sequence at the end", "5\xE2\x82", "5\xC3\xA2\xE2\x80\x9A"},
        {"continuation byte alone", "\xA9 2024", "\xC2\xA9 2024"},
        // The code page's five gaps are the C1 controls of the same value.
        {"undefined bytes", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"NUL in UTF-8",
         std::string("1\0"
                     "5",
                     3),
         std::string("1\0"
                     "5",
                     3)},
        {"NUL in Windows-1252", std::string("\xE4\0", 2), std::string("\xC3\xA4\0", 3)},
    };
    for (const auto& c : cases) {
        const std::string text = DecodeLine(c.Line);
        EXPECT_EQ(Escaped(c.Text), Escaped(text)) << c.Name;
        EXPECT_TRUE(IsValidUtf8(text)) << c.Name;
    }
}

} // namespace
} // namespace platform
