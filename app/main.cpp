// The game's main program: the main window, the backdrop behind it, and the
// message loop until the main window is closed; on request the session is
// recorded as a simulator script, or a recorded one is played back first.
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/Recorder.h"
#include "app/Replayer.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/Application.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/ProgramFolder.h"
#include "platform/Utf8Names.h"
#include "platform/sdl/ScreenBackend.h"
#include "platform/sdl/StartupMessages.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// Every message the game gives before or instead of its windows goes here.
void StartupMessage(const std::string& text) {
    platform::GlyphTextRenderer glyphs(art::BuiltinFont());
    platform::ShowStartupMessage(platform::StartupStream::Error, "erzfront: " + text + "\n",
                                 glyphs);
}

int PlayLive(platform::Backend& backend, platform::TextRenderer& text, app::Recorder* recorder) {
    platform::Application application(backend, text, "erzfront");
    if (recorder != nullptr) {
        // One value from the clock, written down first, seeds every later
        // seeding from the clock, as the simulator's `seed` does.
        const std::uint32_t seed = backend.ClockSeed();
        application.PinClockSeed(seed);
        application.Rng().SetSeed(seed);
        recorder->WriteHeader(application, ERZFRONT_VERSION, app::RecordingDate(), seed);
    }
    auto& form1 = application.CreateForm<app::TForm1>();
    auto& form2 = application.CreateForm<app::TForm2>();
    if (recorder != nullptr) {
        recorder->Attach(form1, form2);
    }
    application.ShowMainForm();
    if (recorder != nullptr) {
        recorder->Started();
    }
    application.Run();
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
    int scale = app::PickScale;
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
            recorder = app::Recorder::Create(options.RecordFile);
        }
        if (!options.ReplayFile.empty()) {
            replay = app::LoadReplay(options.ReplayFile);
        }
    } catch (const std::runtime_error& error) {
        StartupMessage(error.what());
        return 2;
    }
    // The command line's files are open; the level and the pictures are
    // opened by bare name in the data folder from here on.
    app::EnterDataFolder(platform::PathFromUtf8(options.DataFolder), platform::ProgramFolder());
    try {
        platform::GlyphTextRenderer text(art::BuiltinFont());
        const std::unique_ptr<platform::Backend> backend = platform::CreateScreenBackend(
            text, platform::ScaleChoice{scale, {app::TForm1::Width, app::TForm1::Height}});
        if (!options.ReplayFile.empty()) {
            return app::PlayReplay(*backend, replay);
        }
        return PlayLive(*backend, text, recorder.get());
    } catch (const std::exception& error) {
        StartupMessage(error.what());
        return 1;
    }
}
