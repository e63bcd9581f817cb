// The conversions between UTF-8 and UTF-16 that every Windows call goes
// through: well-formed text at the edges of each length and of the
// surrogates, and the one rule for what is broken (one U+FFFD for each
// maximal subpart of ill-formed UTF-8, one for each unpaired surrogate).
#include "platform/Utf16.h"

#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {
namespace {

using namespace std::string_view_literals;

// Units written out, so that a failure shows which unit differs.
std::string Units(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(unit));
        out += buffer;
    }
    return out;
}

std::string Bytes(std::string_view text) {
    std::string out;
    for (const char byte : text) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(byte));
        out += buffer;
    }
    return out;
}

struct ToUtf16Case {
    const char* Name;
    std::string_view Utf8;
    std::u16string_view Utf16;
};

const ToUtf16Case ToUtf16Cases[] = {
    {"empty", "", u""},
    {"ASCII", "Erz 1500", u"Erz 1500"},
    {"NUL byte", "a\0b"sv, u"a\0b"sv},
    {"highest one-byte U+007F", "\x7F", u"\x7F"},
    {"lowest two-byte U+0080", "\xC2\x80", u"\x0080"},
    {"umlauts", "Gr\xC3\xB6\xC3\x9F\x65", u"Gr\u00F6\u00DFe"},
    {"highest two-byte U+07FF", "\xDF\xBF", u"\u07FF"},
    {"lowest three-byte U+0800", "\xE0\xA0\x80", u"\u0800"},
    {"euro sign", "\xE2\x82\xAC", u"\u20AC"},
    {"last before the surrogates U+D7FF", "\xED\x9F\xBF", u"\uD7FF"},
    {"first after the surrogates U+E000", "\xEE\x80\x80", u"\uE000"},
    {"U+FFFD itself", "\xEF\xBF\xBD", u"\uFFFD"},
    {"highest three-byte U+FFFF", "\xEF\xBF\xBF", u"\xFFFF"},
    {"lowest four-byte U+10000, a pair", "\xF0\x90\x80\x80", u"\xD800\xDC00"},
    {"emoji U+1F600, a pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"highest code point U+10FFFF, a pair", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    // Ill-formed: each maximal subpart is one U+FFFD, and what follows it is
    // read afresh.
    {"stray continuation byte", "\x80", u"\xFFFD"},
    {"continuation byte too many", "\xC3\xA4\xA4", u"\u00E4\xFFFD"},
    {"Latin-1 umlaut", "Gr\xFC\xDF", u"Gr\xFFFD\xFFFD"},
    {"byte that starts nothing", "\xFF", u"\xFFFD"},
    {"lead byte F5", "\xF5\x80", u"\xFFFD\xFFFD"},
    {"overlong two-byte '/'", "\xC0\xAF", u"\xFFFD\xFFFD"},
    {"overlong three-byte '/'", "\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
    {"encoded surrogate U+D800", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"two-byte cut off by the end", "\xC3", u"\xFFFD"},
    {"three-byte cut off by the end", "\xE2\x82", u"\xFFFD"},
    {"four-byte cut off by a letter",
     "\xF0\x9F\x98"
     "A",
     u"\xFFFD"
     "A"},
    {"three-byte cut off by a lead byte", "\xE2\x82\xC3\xA4", u"\xFFFD\u00E4"},
    // The Unicode standard's own example of the practice.
    {"mixed", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     u"\x0061\xFFFD\xFFFD\xFFFD\x0062\xFFFD\x0063\xFFFD\xFFFD\x0064"},
};

class Utf16FromUtf8Test : public testing::TestWithParam<ToUtf16Case> {};

TEST_P(Utf16FromUtf8Test, ConvertsByTheRule) {
    const ToUtf16Case& c = GetParam();
    EXPECT_EQ(Units(c.Utf16), Units(Utf16FromUtf8(c.Utf8))) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Utf16, Utf16FromUtf8Test, testing::ValuesIn(ToUtf16Cases));

struct ToUtf8Case {
    const char* Name;
    std::u16string_view Utf16;
    std::string_view Utf8;
};

const ToUtf8Case ToUtf8Cases[] = {
    {"empty", u"", ""},
    {"ASCII and NUL", u"a\0b"sv, "a\0b"sv},
    {"umlaut", u"\u00E4", "\xC3\xA4"},
    {"euro sign", u"\u20AC", "\xE2\x82\xAC"},
    {"highest unit U+FFFF", u"\xFFFF", "\xEF\xBF\xBF"},
    {"lowest pair U+10000", u"\xD800\xDC00", "\xF0\x90\x80\x80"},
    {"emoji pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
    {"highest pair U+10FFFF", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
    // Each unpaired surrogate is one U+FFFD.
    {"high surrogate alone", u"\xD800", "\xEF\xBF\xBD"},
    {"low surrogate alone", u"\xDFFF", "\xEF\xBF\xBD"},
    {"high surrogate at the end", u"A\xD83D", "A\xEF\xBF\xBD"},
    {"high surrogate before a letter",
     u"\xD83D"
     "A",
     "\xEF\xBF\xBD"
     "A"},
    {"pair reversed", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"two highs, then a pair", u"\xD800\xD800\xDC00", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
};

class Utf8FromUtf16Test : public testing::TestWithParam<ToUtf8Case> {};

TEST_P(Utf8FromUtf16Test, ConvertsByTheRule) {
    const ToUtf8Case& c = GetParam();
    EXPECT_EQ(Bytes(c.Utf8), Bytes(Utf8FromUtf16(c.Utf16))) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Utf16, Utf8FromUtf16Test, testing::ValuesIn(ToUtf8Cases));

// Every code point goes there and back unchanged, a single unit below
// U+10000 and a pair above.
TEST(Utf16, EveryCodePointGoesThereAndBack) {
    int wrong = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::string utf8;
        AppendUtf8(utf8, c);
        const std::u16string utf16 = Utf16FromUtf8(utf8);
        const bool lengthRight = utf16.size() == (c < 0x10000 ? 1u : 2u);
        if (!lengthRight || Utf8FromUtf16(utf16) != utf8) {
            if (++wrong <= 5) {
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
    EXPECT_EQ(0, wrong);
}

#ifdef _WIN32
// The wide forms Windows' calls take are the same units.
TEST(Utf16, WideFormsAreTheSameUnits) {
    const std::string_view text = "Gr\xC3\xBC\xC3\x9F\x65-\xF0\x9F\x98\x80-\xFF";
    EXPECT_EQ(std::wstring(L"Gr\u00FC\u00DFe-\xD83D\xDE00-\xFFFD"), WideFromUtf8(text));
    EXPECT_EQ("Gr\xC3\xBC\xC3\x9F\x65-\xF0\x9F\x98\x80-\xEF\xBF\xBD",
              Utf8FromWide(L"Gr\u00FC\u00DFe-\xD83D\xDE00-\xD800"));
}
#endif

} // namespace
} // namespace platform
