// The game's main program: the main window, the backdrop behind it, and the
// message loop until the main window is closed. Every game is kept as a
// recording in the player's state folder, and a kept one can be continued;
// on request the session is also recorded to a file of the player's, or a
// recorded one is played back first.
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/keep/ContinuedGame.h"
#include "app/keep/StartPlan.h"
#include "app/launch/CommandLine.h"
#include "app/launch/DataSearch.h"
#include "app/launch/PageStart.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "app/script/GameSession.h"
#include "app/texts/Language.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/Application.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/ProgramFolder.h"
#include "platform/Translation.h"
#include "platform/Utf8Names.h"
#include "platform/sdl/LastingLines.h"
#include "platform/sdl/ScreenBackend.h"
#include "platform/sdl/StartupMessages.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>

namespace {

// Every message the game gives before or instead of its windows goes here,
// and what a replay has to say while the game runs on the backend.
void StartupMessage(const std::string& text, platform::Backend* running = nullptr) {
    platform::GlyphTextRenderer glyphs(art::BuiltinFont());
    platform::ShowStartupMessage(platform::StartupStream::Error, "erzfront: " + text + "\n", glyphs,
                                 running);
}

// Every line also goes to the kept game's file, when there is one, and on to
// wherever lines must go to outlast the program.
void Keep(app::Recorder& recorder, app::KeptFile& kept) {
    platform::LineStore page = platform::PageLineStore(kept.HoldsScript);
    if (!kept.File.Owns() && !page) {
        return;
    }
    recorder.AddFile(kept.Path, std::move(kept.File), std::string(app::KeepStoppedText),
                     app::Recorder::StopNotice::BoxOnly, std::move(page),
                     std::move(kept.NumberLine));
}

// Said once in the error box, beside the game's own errors but not among them.
void ShowNote(platform::Backend& backend, const platform::Message& note) {
    if (!note.Empty()) {
        backend.ShowError("erzfront", note.Shown() + ".");
    }
}

int PlayLive(platform::Backend& backend, platform::TextRenderer& text,
             const render::DataFolder& data, std::unique_ptr<app::Recorder> recorder,
             app::KeptFile& kept) {
    if (kept.File.Owns() || platform::PageKeepsTexts()) {
        if (!recorder) {
            recorder = std::make_unique<app::Recorder>(ERZFRONT_VERSION, app::RecordingDate());
        }
        Keep(*recorder, kept);
    }
    app::GameSession session(backend, text, data);
    session.Start(app::SessionStart{std::nullopt, recorder.get(), nullptr});
    ShowNote(backend, kept.BoxNote);
    session.Run();
    return 0;
}

// Brings the kept game back where it stood, then goes on live, kept again.
int PlayContinued(platform::Backend& backend, const render::DataFolder& data, app::StartPlan& plan,
                  app::KeptFile& kept) {
    app::ContinuedGame game(backend, data, std::move(plan.Script), plan.ScriptName);
    if (!game.Restore()) {
        return 0;
    }
    app::Recorder recorder(ERZFRONT_VERSION, app::RecordingDate());
    Keep(recorder, kept);
    recorder.Resume(game.App(), game.MainForm(), game.Backdrop());
    if (game.StartedHere()) {
        recorder.Started();
    }
    const std::string notes = game.Notes();
    if (!notes.empty()) {
        ShowNote(game.App().GetBackend(),
                 platform::Tr("Das Spiel geht weiter, doch nicht ganz wie aufgezeichnet:\n") +
                     notes);
    }
    ShowNote(game.App().GetBackend(), kept.BoxNote);
    return game.Run();
}

} // namespace

int main(int argc, char** argv) {
    app::CommandLine options;
    try {
        const std::vector<std::string> arguments = platform::Utf8Arguments(argc, argv);
        options = app::ParseCommandLine(
            {arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()});
    } catch (const app::CommandLineError& error) {
        StartupMessage(std::string(error.what()) + "\nTry 'erzfront --help'.");
        return 2;
    }
    if (options.Help) {
        platform::GlyphTextRenderer glyphs(art::BuiltinFont());
        platform::ShowStartupMessage(platform::StartupStream::Output, app::HelpText(), glyphs);
        return 0;
    }
    int scale = app::PickScale;
    try {
        scale = app::ChosenScale(options, std::getenv("ERZFRONT_SCALE"));
        app::SetPlayersLanguage(
            app::ChosenLanguage(options.Language, std::getenv("ERZFRONT_LANGUAGE")));
    } catch (const app::CommandLineError& error) {
        StartupMessage(std::string(error.what()) + "\nTry 'erzfront --help'.");
        return 2;
    }
    // What is said before a recording is read is in the player's language.
    app::ShowLanguage(app::PlayersLanguage().value_or(std::string(app::DefaultLanguage)));
    // Files are checked before any window opens, and nothing is written
    // until the window system has answered: a start that fails changes no
    // file of the player's.
    std::string replay;
    try {
        if (!options.RecordFile.empty()) {
            app::Recorder::CheckTarget(options.RecordFile);
        }
        if (!options.ReplayFile.empty()) {
            replay = app::LoadReplay(options.ReplayFile);
        }
    } catch (const std::runtime_error& error) {
        StartupMessage(error.what());
        return 2;
    }
    // A replay is a recording's game, not the player's: it is not kept.
    const app::KeptGames games(app::KeptGames::DefaultFolder());
    const bool page = platform::PageKeepsTexts();
    app::StartPlan plan;
    if (options.ReplayFile.empty()) {
        plan =
            page ? app::PlanPageStart()
                 : app::PlanStart(app::KeepRequest{options.Continue, options.ContinueFile}, games);
        if (plan.AlreadyRunning) {
            platform::GlyphTextRenderer glyphs(art::BuiltinFont());
            platform::ShowStartupMessage(
                platform::StartupStream::Notice,
                std::string(platform::Translate(app::AlreadyRunningText)) + "\n", glyphs);
            return 0;
        }
        if (!plan.StartupNote.empty()) {
            StartupMessage(plan.StartupNote);
        }
    }
    // The texts are in the player's language, else in that of the recording
    // the game goes on with, before anything is shown.
    const std::string& recording = options.ReplayFile.empty() ? plan.Script : replay;
    app::ShowLanguage(app::PlayersLanguage().value_or(
        app::RecordingLanguage(recording).value_or(std::string(app::DefaultLanguage))));
    // The level and the pictures are read from the data folder; every other
    // name (a script's snapshots) means the player's folder.
    const render::DataFolder data = app::ChooseDataFolder(
        platform::PathFromUtf8(options.DataFolder), platform::ProgramFolder());
    std::unique_ptr<platform::Backend> backend;
    platform::GlyphTextRenderer text(art::BuiltinFont());
    try {
        backend = platform::CreateScreenBackend(
            text, platform::ScaleChoice{scale, {app::TForm1::Width, app::TForm1::Height}});
    } catch (const std::exception& error) {
        StartupMessage(error.what());
        return 1;
    }
    try {
        if (!options.ReplayFile.empty()) {
            return app::PlayReplay(
                *backend, data, options.ReplayFile, replay,
                [&backend](const std::string& note) { StartupMessage(note, backend.get()); });
        }
        std::unique_ptr<app::Recorder> recorder;
        if (!options.RecordFile.empty()) {
            try {
                recorder = app::Recorder::Create(options.RecordFile, ERZFRONT_VERSION,
                                                 app::RecordingDate());
            } catch (const app::RecordError& error) {
                StartupMessage(error.what(), backend.get());
                return 2;
            }
        }
        app::KeptFile kept =
            page ? app::PageKeptFile(plan) : app::BeginKeeping(plan, games, std::time(nullptr));
        if (!plan.Script.empty()) {
            return PlayContinued(*backend, data, plan, kept);
        }
        return PlayLive(*backend, text, data, std::move(recorder), kept);
    } catch (const std::exception& error) {
        StartupMessage(error.what(), backend.get());
        return 1;
    }
}
