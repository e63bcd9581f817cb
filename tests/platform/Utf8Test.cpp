// The UTF-8 decoder: the length of the character at a position, by the
// ranges of well-formed UTF-8, its code point or the part of a broken one,
// and whole texts checked with it.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace platform {
namespace {

using namespace std::string_view_literals;

struct SequenceCase {
    const char* Name;
    std::string_view Text;
    std::size_t Index;
    std::size_t Length; // 0: no well-formed character starts there
};

// The edges of each length's range, and one step past each edge.
const SequenceCase SequenceCases[] = {
    {"ASCII letter", "A", 0, 1},
    {"NUL byte", "\0"sv, 0, 1},
    {"highest ASCII", "\x7F", 0, 1},
    {"lowest two-byte U+0080", "\xC2\x80", 0, 2},
    {"a umlaut", "\xC3\xA4", 0, 2},
    {"highest two-byte U+07FF", "\xDF\xBF", 0, 2},
    {"overlong two-byte C0", "\xC0\x80", 0, 0},
    {"overlong two-byte C1", "\xC1\xBF", 0, 0},
    {"lowest three-byte U+0800", "\xE0\xA0\x80", 0, 3},
    {"overlong three-byte", "\xE0\x9F\xBF", 0, 0},
    {"last before the surrogates U+D7FF", "\xED\x9F\xBF", 0, 3},
    {"surrogate U+D800", "\xED\xA0\x80", 0, 0},
    {"surrogate U+DFFF", "\xED\xBF\xBF", 0, 0},
    {"replacement character U+FFFD", "\xEF\xBF\xBD", 0, 3},
    {"lowest four-byte U+10000", "\xF0\x90\x80\x80", 0, 4},
    {"overlong four-byte", "\xF0\x8F\xBF\xBF", 0, 0},
    {"highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", 0, 4},
    {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
    {"lead byte F5", "\xF5\x80\x80\x80", 0, 0},
    {"byte FF", "\xFF", 0, 0},
    {"stray continuation 80", "\x80", 0, 0},
    {"stray continuation BF", "\xBF", 0, 0},
    {"two-byte cut off", "\xC3", 0, 0},
    {"three-byte cut off", "\xE2\x82", 0, 0},
    {"four-byte cut off", "\xF0\x9F\x98", 0, 0},
    {"third byte no continuation", "\xE2\x82\x41", 0, 0},
    {"fourth byte no continuation", "\xF0\x9F\x98\x41", 0, 0},
    {"character after a letter", "a\xC3\xA4\x62", 1, 2},
    {"inside a character", "a\xC3\xA4\x62", 2, 0},
    {"letter after a character", "a\xC3\xA4\x62", 3, 1},
};

class Utf8SequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(Utf8SequenceTest, LengthOfTheCharacterAtThePosition) {
    const SequenceCase& c = GetParam();
    EXPECT_EQ(c.Length, Utf8SequenceLength(c.Text, c.Index)) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Utf8, Utf8SequenceTest, testing::ValuesIn(SequenceCases));

// The decoder the renderer and the conversions share: the code point of a
// well-formed character, and for an ill-formed sequence its maximal subpart,
// the bytes that one replacement stands for.
TEST(Utf8, DecodesTheCodePointOrTheMaximalSubpart) {
    const struct {
        std::string_view Text;
        bool WellFormed;
        char32_t CodePoint;
        std::size_t Length;
    } cases[] = {
        {"A", true, U'A', 1},
        {"\0"sv, true, 0, 1},
        {"\xC3\xA4", true, 0xE4, 2},
        {"\xE2\x82\xAC", true, 0x20AC, 3},
        {"\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4},
        {"\xE2\x82L", false, 0, 2},        // cut short: the two bytes are one part
        {"\xF0\x9F\x98", false, 0, 3},     // cut off by the end
        {"\xE0\x80\xAF", false, 0, 1},     // overlong: the lead byte alone
        {"\xED\xA0\x80", false, 0, 1},     // surrogate: the lead byte alone
        {"\xF4\x90\x80\x80", false, 0, 1}, // past U+10FFFF: the lead byte alone
        {"\x80\x80", false, 0, 1},         // a stray continuation byte
        {"\xC3\xC3\xA4", false, 0, 1},     // a lead byte before another
    };
    for (const auto& c : cases) {
        const Utf8Character decoded = DecodeUtf8(c.Text, 0);
        EXPECT_EQ(c.WellFormed, decoded.WellFormed) << c.Text;
        EXPECT_EQ(c.Length, decoded.Length) << c.Text;
        EXPECT_EQ(c.Length, CharacterLength(c.Text, 0)) << c.Text;
        if (c.WellFormed) {
            EXPECT_EQ(c.CodePoint, decoded.CodePoint) << c.Text;
        }
    }
}

TEST(Utf8, WholeTextIsValidOnlyWhenEveryCharacterIs) {
    const struct {
        std::string_view Text;
        bool Valid;
    } cases[] = {
        {"", true},
        {"Mauer(Energie:10 Metall:25)", true},
        {"Gr\xC3\xB6\xC3\x9F\x65", true},
        {"nul\0inside"sv, true},
        {"ends cut off \xC3", false},
        {"\xC3\xA4\xA4 one continuation too many", false},
        {"Latin-1 umlaut \xE4 in the middle", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Valid, IsValidUtf8(c.Text)) << c.Text;
    }
}

TEST(Utf8, AppendWritesTheShortestFormAtEachLengthsEdges) {
    const struct {
        char32_t CodePoint;
        std::string_view Bytes;
    } cases[] = {
        {U'\0', "\0"sv},          {0x7F, "\x7F"},         {0x80, "\xC2\x80"},
        {0xE4, "\xC3\xA4"},        {0x7FF, "\xDF\xBF"},    {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"}, {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        AppendUtf8(out, c.CodePoint);
        EXPECT_EQ("x" + std::string(c.Bytes), out) << std::hex << static_cast<unsigned>(c.CodePoint);
    }
}

} // namespace
} // namespace platform
