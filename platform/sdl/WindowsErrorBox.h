// The error box on Windows: the system's own message box, which every
// Windows program shows for an error, with the caption, the text, the error
// icon and one OK button.
#pragma once

#include <string>

namespace platform {

// Shows the box, modal to every window of the program, and returns once it
// is dismissed. Returns false, having shown nothing, where there is no such
// box (on every other system) or Windows could not make it.
bool ShowWindowsErrorBox(const std::string& caption, const std::string& text);

#ifdef _WIN32
// Windows takes UTF-16 text; the game's strings are UTF-8.
std::wstring Utf16(const std::string& utf8);
#endif

} // namespace platform
