/*
 * Builds a constant font over a glyph table, each picture's rows joined into one string, and hands
 * out that single instance.
 */
#include "support/TinyFont.h"

namespace testsupport {

namespace {

// clang-format off
constexpr platform::Glyph Glyphs[] = {
    {0x0020, 2, 0, 0, 0, 0, ""},
    {0x004C, 4, 0, 1, 3, 3, "#.." "#.." "###"},
    {0x00DF, 5, 1, 2, 3, 3, ".#." "#.#" ".#."},
    {0x20AC, 6, 0, 1, 3, 3, "###" ".#." "###"},
    {0xFFFD, 8, 0, 1, 3, 3, "###" "#.#" "###"},
    {0x10348, 7, 0, 1, 3, 3, "#.#" "#.#" "###"},
};
// clang-format on

constexpr platform::GlyphFont Font{5, 4, Glyphs, 0xFFFD};

} // namespace

// The reference stays valid throughout the run: font and glyphs have static storage.
const platform::GlyphFont& TinyFont() {
    return Font;
}

} // namespace testsupport
