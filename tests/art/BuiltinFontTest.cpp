// The game's glyphs as built in: every printable character of Latin-1 has a
// glyph of its own that shows, all ink lies inside the line a label is sized
// to, and the replacement glyph that stands for everything else is visible.
#include "art/builtin/BuiltinFont.h"
#include "platform/GlyphTextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {

using platform::Glyph;
using platform::GlyphFont;

const Glyph* Find(char32_t codePoint) {
    const GlyphFont& font = art::BuiltinFont();
    const auto found =
        std::find_if(font.Glyphs.begin(), font.Glyphs.end(),
                     [codePoint](const Glyph& g) { return g.CodePoint == codePoint; });
    return found == font.Glyphs.end() ? nullptr : &*found;
}

bool HasInk(const Glyph& glyph) {
    return glyph.Pixels.find('#') != std::string_view::npos;
}

std::string Name(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

bool Printable(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF);
}

TEST(BuiltinFont, EveryPrintableLatin1CharacterHasAGlyphThatShows) {
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (!Printable(c)) {
            continue;
        }
        const Glyph* glyph = Find(c);
        ASSERT_NE(nullptr, glyph) << Name(c) << " has no glyph";
        EXPECT_GT(glyph->Advance, 0) << Name(c);
        // The two spaces are the only characters without ink.
        EXPECT_EQ(c != 0x20 && c != 0xA0, HasInk(*glyph)) << Name(c);
    }
}

TEST(BuiltinFont, ControlCharactersAndOthersDrawTheVisibleReplacement) {
    const GlyphFont& font = art::BuiltinFont();
    const Glyph* replacement = Find(font.Replacement);
    ASSERT_NE(nullptr, replacement);
    EXPECT_TRUE(HasInk(*replacement));
    platform::GlyphTextRenderer text(font);
    for (const char* other : {"\x7F", "\xC2\x80", "\xC2\x9F", "\xE2\x82\xAC", "\x09", "\xFF"}) {
        EXPECT_EQ(replacement->Advance, text.Measure(other).Width) << other;
    }
}

TEST(BuiltinFont, EveryGlyphStaysInsideTheLine) {
    const GlyphFont& font = art::BuiltinFont();
    for (const Glyph& glyph : font.Glyphs) {
        EXPECT_EQ(static_cast<std::size_t>(glyph.Width) * glyph.Height, glyph.Pixels.size())
            << Name(glyph.CodePoint);
        if (glyph.Height > 0) {
            EXPECT_GE(glyph.Top, 0) << Name(glyph.CodePoint);
            EXPECT_LE(glyph.Top + glyph.Height, font.LineHeight) << Name(glyph.CodePoint);
        }
    }
}

// An umlaut or ß drawn as its base letter would read as another word.
TEST(BuiltinFont, UmlautsDifferFromTheirBaseLetters) {
    const std::pair<char32_t, char32_t> pairs[] = {
        {U'ä', U'a'}, {U'ö', U'o'}, {U'ü', U'u'}, {U'Ä', U'A'},
        {U'Ö', U'O'}, {U'Ü', U'U'}, {U'ß', U's'},
    };
    for (const auto& [accented, base] : pairs) {
        const Glyph* a = Find(accented);
        const Glyph* b = Find(base);
        ASSERT_NE(nullptr, a);
        ASSERT_NE(nullptr, b);
        EXPECT_TRUE(a->Pixels != b->Pixels || a->Top != b->Top) << Name(accented);
    }
}

} // namespace
