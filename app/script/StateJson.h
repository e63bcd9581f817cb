// The simulator's `dump`: the game's state as one line of JSON.
#pragma once

#include "app/forms/TForm1.h"
#include "platform/Application.h"

#include <string>

namespace app {

// Whether the state names where the main window stands on the screen: a
// dump does; a digest does not, as that depends on the screen a replay runs
// on, not on the game.
enum class WindowPlace { Included, Omitted };

// Which words the texts are in: a dump shows the language shown; a digest
// takes the catalogue's ids, so that the language chosen changes no digest.
enum class TextForm { Shown, Source };

std::string DumpState(TForm1& form, const platform::Application& application,
                      WindowPlace window = WindowPlace::Included, TextForm texts = TextForm::Shown);

// A JSON string literal for UTF-8 text, quotes included; a byte that starts no
// UTF-8 character becomes U+FFFD, so that the line is always valid UTF-8.
std::string JsonString(const std::string& text);

} // namespace app
