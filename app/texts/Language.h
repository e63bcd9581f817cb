// The language the game shows: German, its own, unless the player chose
// another; each other language is a catalogue in po/ compiled in. The choice
// only fills the window layer's lookup: the game's state, its recordings and
// their digests stay in the German ids.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The game's own language, shown when nothing else is chosen.
inline constexpr std::string_view DefaultLanguage = "de";

// The codes a player may choose, German first: "de, en".
std::vector<std::string> LanguageCodes();
// The codes as a message names them: "de, en".
std::string LanguageList();
// Whether the code names a language the game has (the listed ones and the
// pseudo-language of the catalogue check).
bool IsLanguage(std::string_view code);

// Shows the language from now on; an unknown code shows German.
void ShowLanguage(std::string_view code);
// The code of the language shown.
const std::string& ShownLanguage();

// The language the player chose for this run of the program (--language,
// ERZFRONT_LANGUAGE, the page's choice); it wins over a recording's.
void SetPlayersLanguage(std::optional<std::string> code);
const std::optional<std::string>& PlayersLanguage();

// The code of a recording's `language` line before its `start`; nothing
// when it has none (it was shown in German).
std::optional<std::string> RecordingLanguage(const std::string& script);

} // namespace app
