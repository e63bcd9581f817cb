// What a start of the game does with the kept games, in two steps. Before
// any window opens, the plan: which recording the game continues, if any,
// owning the kept game that goes on so that no other start writes it, or
// that the game runs already. Once the window system has answered, the
// start: the file the game is kept in from now on, made or taken, and only
// then are games beyond the five kept removed. A start that fails between
// the two keeps nothing and removes nothing.
#pragma once

#include "app/keep/KeptGames.h"
#include "platform/Message.h"
#include "platform/OwnedFile.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace app {

// What the player asked for.
struct KeepRequest {
    bool Continue = false;    // --continue
    std::string ContinueFile; // --continue FILE; empty: the newest kept game
};

struct StartPlan {
    // The newest kept game is owned by a game that runs: this start ends.
    bool AlreadyRunning = false;
    // The recording to continue, loaded and checked; empty for a new game.
    std::string Script;
    // Its file's name, for the replay's notes.
    std::string ScriptName;
    // For the start-up message function: why no game is continued.
    std::string StartupNote;
    // The newest kept game when it goes on in its own file, owned from the
    // plan on; and where its complete lines end (a cut last line follows).
    platform::OwnedFile Own;
    std::uint64_t Complete = 0;
    // For the game's error box: why the game will not be kept.
    platform::Message BoxNote;
};

// The game's kept file from its start to its end.
struct KeptFile {
    // Owned for the game's life; owns nothing when the game goes unkept.
    platform::OwnedFile File;
    // Its name (UTF-8); empty when the game goes unkept.
    std::string Path;
    // Whether it holds the continued recording already, so the game goes on
    // after its lines; otherwise it is empty and gets a header.
    bool HoldsScript = false;
    // For a new recording: the line that numbers it, written after its first.
    std::string NumberLine;
    // For the game's error box once the window shows: why it is not kept.
    platform::Message BoxNote;
};

// Decides as the player asked: a new game; --continue goes on with the newest
// kept game in its own file (or ends the start when a running game owns it);
// --continue FILE goes on with a copy of FILE as a new kept game. A game that
// cannot be continued becomes a new one. Writes nothing; throws nothing.
StartPlan PlanStart(const KeepRequest& request, const KeptGames& games);

// Makes or takes the kept file as planned, at the moment `now`: a continued
// game's file loses its cut last line and gets its new number; a new file
// holds the complete lines of the recording it continues, if any; then the
// games beyond the five kept go. Throws nothing: a game that cannot be kept
// is played unkept, with the reason in BoxNote.
KeptFile BeginKeeping(StartPlan& plan, const KeptGames& games, std::time_t now);

// The lead of BoxNote, and of the note when keeping stops while the game runs.
inline constexpr std::string_view UnkeptText = platform::TextId("Das Spiel wird nicht gesichert: ");
inline constexpr std::string_view KeepStoppedText =
    platform::TextId("Das Spiel wird nicht mehr gesichert: ");
// What a start says that finds its game running already.
inline constexpr std::string_view AlreadyRunningText = platform::TextId("Das Spiel läuft schon.");
// What the page says when the game it would open runs in another window.
inline constexpr std::string_view RunningElsewhereText =
    platform::TextId("Dieses Spiel läuft schon in einem anderen Fenster.");

} // namespace app
