// The game's glyphs, from which every label, tooltip and error box text is
// drawn: DejaVu Sans Condensed at 11 pixels (8 points at 96 dots per inch),
// hinted for one bit per pixel, covering every printable character of
// Latin-1 and the replacement character U+FFFD. The DejaVu fonts' licence
// (Bitstream Vera) ships with the game as licences/DejaVu-Fonts.txt.
// BuiltinFont.cpp beside this file is written by the art program (art/src);
// do not edit it by hand.
#pragma once

#include "platform/GlyphFont.h"

namespace art {

const platform::GlyphFont& BuiltinFont();

} // namespace art
