// A hand-made bitmap font for the tests of the window layer: a few glyphs of
// three by three pixels, one for a character of each UTF-8 length, each with
// an advance of its own so that a measured width tells which glyphs it holds.
#pragma once

#include "platform/GlyphFont.h"

namespace testsupport {

// Line height 5, ascent 4. Glyphs (advance; picture at left, top):
//   ' '      U+0020   advance 2, no ink
//   'L'      U+004C   advance 4, "#.." "#.." "###" at (0, 1)
//   'ß'      U+00DF   advance 5, ".#." "#.#" ".#." at (1, 2)
//   '€'      U+20AC   advance 6, "###" ".#." "###" at (0, 1)
//   U+FFFD            advance 8, "###" "#.#" "###" at (0, 1), the replacement
//   '𐍈'      U+10348  advance 7, "#.#" "#.#" "###" at (0, 1)
const platform::GlyphFont& TinyFont();

} // namespace testsupport
