// The lookup from a text's id (the program's own words) to its words in the
// language shown. The window layer knows no text of the game: the program
// fills the lookup once at start, before any window opens; left empty, every
// id is its own text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using TextTable = std::map<std::string, std::string, std::less<>>;

// From now on, ids are shown as the table has them; an id the table lacks
// stays as it is. An empty table shows every id as it is.
void SetTranslations(TextTable table);

// The words of the id in the language shown.
std::string_view Translate(std::string_view id);

// The format with each "%s" replaced by the next argument and "%%" by "%";
// a "%s" past the last argument stays as it is, and nothing in an argument
// is read as a format.
std::string FormatText(std::string_view format, const std::vector<std::string>& arguments);

} // namespace platform
