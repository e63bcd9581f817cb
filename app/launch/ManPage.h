// The game's manual page, erzfront(6), in the roff of man(7): the options
// from the same table as --help, where the game looks for its data, the
// environment and the exit statuses.
#pragma once

#include <string>

namespace app {

// The page for the version, dated as given (YYYY-MM-DD).
std::string ManPage(const std::string& version, const std::string& date);

// Text as roff shows it literally: backslashes and hyphen-minus escaped, and
// a line that would start with a control character ('.' or '\'') guarded.
std::string RoffText(const std::string& text);

} // namespace app
