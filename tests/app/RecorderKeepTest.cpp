// The recorder as it keeps a game: a recording opened to go on after its
// complete lines, every line in each of its files, and a resumed game that
// goes on without a second header.
#include "app/Recorder.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/InFolder.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RecorderKeep, GoesOnAfterTheLastWholeLineNeverJoiningACutOne) {
    const struct {
        std::string Before;
        std::string After; // once "timer1\n" was written
    } cases[] = {
        {"start\ntimer2\n", "start\ntimer2\ntimer1\n"},
        {"start\ntimer2\ntim", "start\ntimer2\ntimer1\n"},
        {"start\ntimer2\r", "start\ntimer1\n"},
        {"cut", "timer1\n"},
        {"", "timer1\n"},
        // A cut line longer than one read back from the end.
        {"start\n" + std::string(10000, 'x'), "start\ntimer1\n"},
    };
    for (const auto& c : cases) {
        testsupport::SimFolder folder(false);
        folder.Write("kept.sim", c.Before);
        std::FILE* file = app::Recorder::OpenToContinue(folder.Path("kept.sim").string());
        ASSERT_NE(file, nullptr);
        std::fputs("timer1\n", file);
        std::fclose(file);
        EXPECT_EQ(testsupport::ReadText(folder.Path("kept.sim")), c.After) << c.Before.substr(0, 20);
    }
    testsupport::SimFolder folder(false);
    EXPECT_THROW(app::Recorder::OpenToContinue(folder.Path("missing.sim").string()),
                 app::RecordError);
}

TEST(RecorderKeep, EveryFileGetsEveryLineAndAResumedGameNoHeader) {
    testsupport::SimFolder folder;
    testsupport::InFolder in(folder.Path());
    platform::HeadlessBackend backend;
    platform::GlyphTextRenderer text(art::BuiltinFont());
    platform::Application app(backend, text, "erzfront");
    auto& form1 = app.CreateForm<app::TForm1>(render::DataFolder());
    auto& form2 = app.CreateForm<app::TForm2>();
    app.ShowMainForm();

    folder.Write("kept.sim", "# erzfront recording\nstart\n");
    app::Recorder recorder("9.9", "a day");
    recorder.AddFile("kept.sim", app::Recorder::OpenToContinue("kept.sim"), "stopped: ",
                     app::Recorder::StopNotice::BoxOnly);
    recorder.AddFile("other.sim", std::fopen("other.sim", "wb"), "stopped: ",
                     app::Recorder::StopNotice::GameError);
    recorder.Resume(app, form1, form2);
    app.KeyDown(form1, platform::keys::Left, {});
    backend.AdvanceTo(2000);
    app.FireTimer(form1.Timer1());
    EXPECT_TRUE(recorder.Writing());
    // A second's game time passed: the state's digest comes before the next line.
    const std::string other = testsupport::ReadText(folder.Path("other.sim"));
    EXPECT_EQ(other.substr(0, 9), "key Left\n");
    EXPECT_EQ(other.substr(9, 8), "# state ");
    EXPECT_EQ(other.substr(other.size() - 7), "timer1\n");
    EXPECT_EQ(testsupport::ReadText(folder.Path("kept.sim")),
              "# erzfront recording\nstart\n" + other);
}

} // namespace
