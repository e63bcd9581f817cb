// The game's main program: the main window, the backdrop behind it, and the
// message loop until the main window is closed; on request the session is
// recorded as a simulator script, or a recorded one is played back first.
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameSession.h"
#include "app/Recorder.h"
#include "app/Replayer.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/Application.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf8Names.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/StartupMessages.h"

#include <cstdio>
#include <cstdlib>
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

int PlayLive(platform::Backend& backend, platform::TextRenderer& text,
             const render::DataFolder& data, app::Recorder* recorder) {
    app::GameSession session(backend, text, data);
    session.Start(app::SessionStart{std::nullopt, recorder, nullptr});
    session.Run();
    return 0;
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
    int scale = 1;
    try {
        scale = app::ChosenScale(options, std::getenv("ERZFRONT_SCALE"));
    } catch (const app::CommandLineError& error) {
        StartupMessage(std::string(error.what()) + "\nTry 'erzfront --help'.");
        return 2;
    }
    // Files are dealt with before any window opens.
    std::unique_ptr<app::Recorder> recorder;
    std::string replay;
    try {
        if (!options.RecordFile.empty()) {
            recorder =
                app::Recorder::Create(options.RecordFile, ERZFRONT_VERSION, app::RecordingDate());
        }
        if (!options.ReplayFile.empty()) {
            replay = app::LoadReplay(options.ReplayFile);
        }
    } catch (const std::runtime_error& error) {
        StartupMessage(error.what());
        return 2;
    }
    // The level and the pictures are read from the data folder; every other
    // name (a script's snapshots) means the player's folder.
    const render::DataFolder data = app::ChooseDataFolder(
        platform::PathFromUtf8(options.DataFolder), platform::ProgramFolder());
    try {
        platform::GlyphTextRenderer text(art::BuiltinFont());
        platform::SdlBackend backend(text);
        backend.SetScale(scale);
        if (!options.ReplayFile.empty()) {
            return app::PlayReplay(
                backend, data, options.ReplayFile, replay,
                [&backend](const std::string& note) { StartupMessage(note, &backend); });
        }
        return PlayLive(backend, text, data, recorder.get());
    } catch (const std::exception& error) {
        StartupMessage(error.what());
        return 1;
    }
}
