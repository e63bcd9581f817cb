// The recorder as it keeps a game: every line in each of its files, a kept
// game's number after a new recording's first line, and a resumed game that
// goes on without a second header.
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/replay/Recorder.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/InFolder.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A folder to record in, as the working folder, and an application on the
// headless backend.
struct InRecordingFolder {
    testsupport::SimFolder Folder;
    testsupport::InFolder In{Folder.Path()};
    platform::HeadlessBackend Backend;
    platform::GlyphTextRenderer Text{art::BuiltinFont()};
    platform::Application App{Backend, Text, "erzfront"};
};

TEST(RecorderKeep, EveryFileGetsEveryLineAndAResumedGameNoHeader) {
    InRecordingFolder here;
    testsupport::SimFolder& folder = here.Folder;
    platform::HeadlessBackend& backend = here.Backend;
    platform::Application& app = here.App;
    auto& form1 = app.CreateForm<app::TForm1>(render::DataFolder());
    auto& form2 = app.CreateForm<app::TForm2>();
    app.ShowMainForm();

    folder.Write("kept.sim", "# erzfront recording\nstart\n");
    app::Recorder recorder("9.9", "a day");
    recorder.AddFile("kept.sim", platform::OwnedFile::OpenExisting("kept.sim"),
                     "stopped: ", app::Recorder::StopNotice::BoxOnly);
    recorder.AddFile("other.sim", platform::OwnedFile::CreateNew("other.sim"),
                     "stopped: ", app::Recorder::StopNotice::GameError);
    recorder.Resume(app, form1, form2);
    app.KeyDown(form1, platform::keys::Left, {});
    backend.AdvanceTo(app::Recorder::StateNoteInterval);
    app.FireTimer(form1.Timer1());
    EXPECT_TRUE(recorder.Writing());
    // Ten seconds' game time passed: the state's digest comes before the next line.
    const std::string other = testsupport::ReadText(folder.Path("other.sim"));
    EXPECT_EQ(other.substr(0, 9), "key Left\n");
    EXPECT_EQ(other.substr(9, 8), "# state ");
    EXPECT_EQ(other.substr(other.size() - 7), "timer1\n");
    EXPECT_EQ(testsupport::ReadText(folder.Path("kept.sim")),
              "# erzfront recording\nstart\n" + other);
}

TEST(RecorderKeep, OnlyTheKeptFileGetsItsNumberAfterTheFirstLine) {
    InRecordingFolder here;
    testsupport::SimFolder& folder = here.Folder;
    platform::Application& app = here.App;
    app::Recorder recorder("9.9", "a day");
    recorder.AddFile("kept.sim", platform::OwnedFile::CreateNew("kept.sim"),
                     "stopped: ", app::Recorder::StopNotice::BoxOnly, {}, "# kept 7\n");
    recorder.AddFile("other.sim", platform::OwnedFile::CreateNew("other.sim"),
                     "stopped: ", app::Recorder::StopNotice::GameError);
    recorder.WriteHeader(app, {}, 1);
    const std::string other = testsupport::ReadText(folder.Path("other.sim"));
    const std::size_t firstLine = other.find('\n') + 1;
    EXPECT_EQ(other.rfind("# erzfront recording of version 9.9, a day\n", 0), 0u) << other;
    EXPECT_EQ(other.find("# kept"), std::string::npos) << other;
    EXPECT_EQ(testsupport::ReadText(folder.Path("kept.sim")),
              other.substr(0, firstLine) + "# kept 7\n" + other.substr(firstLine));
}

} // namespace
