// Breaks a text into lines no wider than a given width, as measured by the
// text renderer: at blanks where it can, inside a word where one word is wider.
#pragma once

#include "platform/TextRenderer.h"

#include <string>
#include <vector>

namespace platform {

// The lines of the text, each at most maxWidth pixels wide unless a single
// character is wider. A line break ('\n') always ends a line; the blanks at a
// break are dropped; a character (in UTF-8) is never split. The measuring
// costs a few renderer calls per line, not one per character.
std::vector<std::string> WrapText(TextRenderer& text, const std::string& message, int maxWidth);

} // namespace platform
