// File names beyond ASCII reach the files unchanged: the simulator's script
// named on the command line and the snapshot named in the script, and the
// game's recording and the replay it reads. Windows passes them through
// UTF-16, where a narrow call would read the name in the local code page (Ω
// and ł are in none of the western ones).
#include "support/Program.h"
#include "support/SimHarness.h"

#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/Application.h"
#include "platform/BmpFile.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A name as UTF-8 bytes, the way the game and its scripts hold names.
std::string Bytes(std::u8string_view name) {
    return std::string(name.begin(), name.end());
}

TEST(SimFileNames, ScriptAndSnapshotNamedBeyondAsciiAreOpenedAndWrittenByThoseNames) {
    testsupport::SimFolder folder;
    const fs::path script = folder.Path() / u8"Skript-Ω.sim";
    const std::u8string snapshot = u8"Übersicht-ł.bmp";
    // Written here by its wide name, read by the simulator by the name on its
    // command line.
    std::ofstream(script, std::ios::binary) << "start\nsnap window " + Bytes(snapshot) + "\n";
    testsupport::ProgramCall sim;
    sim.Arguments = {ERZFRONT_SIM, Bytes(u8"Skript-Ω.sim")};
    sim.WorkingDir = folder.Path();
    sim.Output = folder.Path("out.txt");
    sim.Errors = folder.Path("err.txt");
    ASSERT_EQ(testsupport::RunProgram(sim), 0) << testsupport::ReadText(folder.Path("err.txt"));

    const fs::path written = folder.Path() / snapshot;
    ASSERT_TRUE(fs::exists(written)) << "no file by the snapshot's name";
    const platform::Bitmap picture = platform::LoadBmp(Bytes(written.u8string()));
    EXPECT_EQ(picture.Width(), 800);
    EXPECT_EQ(picture.Height(), 584);
}

TEST(SimFileNames, RecordingAndReplayNamedBeyondAsciiAreWrittenAndReadByThoseNames) {
    testsupport::SimFolder folder(false);
    const fs::path recording = folder.Path() / u8"Aufnahme-Ω.sim";
    {
        platform::HeadlessBackend backend;
        platform::GlyphTextRenderer text(art::BuiltinFont());
        platform::Application application(backend, text, "erzfront");
        const auto recorder = app::Recorder::Create(Bytes(recording.u8string()), "9.9", "a day");
        recorder->WriteHeader(application, {}, 7);
    }
    ASSERT_TRUE(fs::exists(recording)) << "no file by the recording's name";
    const std::string script = app::LoadReplay(Bytes(recording.u8string()));
    EXPECT_NE(script.find("seed 7"), std::string::npos) << script;
}

TEST(SimFileNames, HelpIsAUsageTextNotAFileName) {
    testsupport::SimFolder folder(false);
    for (const char* option : {"--help", "-h"}) {
        testsupport::ProgramCall sim;
        sim.Arguments = {ERZFRONT_SIM, option};
        sim.WorkingDir = folder.Path();
        sim.Output = folder.Path("out.txt");
        sim.Errors = folder.Path("err.txt");
        EXPECT_EQ(testsupport::RunProgram(sim), 0) << option;
        EXPECT_EQ(
            testsupport::ReadText(folder.Path("out.txt")).rfind("Usage: erzfront-sim [SCRIPT]", 0),
            0u)
            << option;
        EXPECT_EQ(testsupport::ReadText(folder.Path("err.txt")), "") << option;
    }
}

} // namespace
