// Where the messages of the game's start-up go: the usage error of a wrong
// option, --help, a file named on the command line that cannot be used, a
// failed start. On Linux they go to standard output or error. On Windows the
// game is a windowed program that has neither unless they are redirected, so
// a message goes into the redirected file or pipe, else to the console the
// game was started from, else (started from Explorer or a shortcut) into the
// system's message box. In a web page an error shows in the game's own error
// box, drawn with the given glyphs: the running game's, once there is one.
#pragma once

#include "platform/Backend.h"
#include "platform/TextRenderer.h"

#include <string>

namespace platform {

enum class StartupStream {
    Output, // --help: the message box shows it with the information icon
    Error,  // everything else: the error icon
    // A word to a player who may have started the game from a menu, with
    // nobody reading its output: as Error, and on Linux also in a message
    // box (information icon) when standard error is no terminal.
    Notice,
};

// Shows the text (UTF-8, lines ending in '\n') on the stream, or where it
// stands in for it, and returns once it is written or the box is dismissed.
// running: the backend the program's windows already run on, whose error
// box a page shows the text in; nullptr while there is none.
void ShowStartupMessage(StartupStream stream, const std::string& text, TextRenderer& glyphs,
                        Backend* running = nullptr);

} // namespace platform
