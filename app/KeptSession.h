// What a start of the game does with the kept games: which recording it
// continues, if any, and the file the game is kept in from now on, with
// what the player must be told where it went wrong. Nothing the player had
// is deleted but the games older than the five kept.
#pragma once

#include "app/CommandLine.h"
#include "app/KeptGames.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace app {

struct KeptSession {
    // The recording to continue, loaded and checked; empty for a new game.
    std::string Script;
    // Its file's name, for the replay's notes.
    std::string ScriptName;
    // The file the game is kept in (UTF-8), opened for writing; empty and
    // nullptr when the game goes unkept.
    std::string KeptPath;
    std::FILE* KeptFile = nullptr;
    // Whether the kept file holds the continued recording already, so the
    // game goes on after its lines; otherwise it is empty and gets a header.
    bool KeptHoldsScript = false;
    // For the start-up message function: why no game is continued.
    std::string StartupNote;
    // For the game's error box once the window shows: why it is not kept.
    std::string BoxNote;
};

// Chooses and opens as the command line asks: a new game is kept in a new
// file named by `now`; --continue goes on in the newest kept game's own file
// (a cut last line dropped); --continue FILE copies FILE's complete lines to
// a new kept file and leaves FILE as it is. A game that cannot be continued
// becomes a new one. Throws nothing.
KeptSession OpenKeptSession(const CommandLine& options, const KeptGames& games, std::time_t now);

// The lead of BoxNote, and of the note when keeping stops while the game runs.
inline constexpr const char* UnkeptText = "Das Spiel wird nicht gesichert: ";
inline constexpr const char* KeepStoppedText = "Das Spiel wird nicht mehr gesichert: ";

} // namespace app
