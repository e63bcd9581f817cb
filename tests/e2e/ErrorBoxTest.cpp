// Start-up errors on a real display: the error box with its text, dismissed
// with Return, and the main window that comes up after it with what was
// prepared; F5 then draws the rest.
#include "GameOnXvfb.h"

#include "Deadline.h"

#include "art/builtin/BuiltinFont.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/sdl/SdlErrorBox.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

using ErrorBoxTest = GameOnXvfb;

// The application's title, which the error box carries as its caption.
const std::string BoxTitle = "erzfront";

TEST_F(ErrorBoxTest, MissingLevelIsReportedByNameAndTheGroundShowsAfterwards) {
    m_folder.Remove("lev1.dat");
    const testsupport::SimResult sim = RunSim("start\ndump\n");
    ASSERT_EQ(sim.Last()["errors"].Size(), 1u);
    const std::string message = sim.Last()["errors"][0].Str();
    ASSERT_NE(message.find("lev1.dat"), std::string::npos) << message;
    platform::GlyphTextRenderer text(art::BuiltinFont());
    const platform::SdlErrorBox drawn(text, BoxTitle, message);

    StartGame();
    const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
    ASSERT_TRUE(box) << "no window titled " << BoxTitle;
    ASSERT_EQ(box->Area.Width(), drawn.Picture().Width());
    ASSERT_EQ(box->Area.Height(), drawn.Picture().Height());
    // Its pixels are the box drawn for the message: the text is the simulator's.
    EXPECT_TRUE(ShowsPicture(box->Area, drawn.Picture())) << "the box for \"" << message << "\"";
    for (const TopWindow& window : m_x->Windows()) {
        EXPECT_FALSE(window.Viewable && window.Area == MainArea)
            << "the main window is shown only after the box";
    }

    m_x->PressKey("Return");
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(WaitUntil([&] { return !m_x->IsShown(box->Id); })) << "the box is still up";
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nrun 1000\n")));
}

TEST_F(ErrorBoxTest, LevelBrokenAfterItsBuildingsShowsThemOnlyAfterF5) {
    // A unit entry whose y line is missing: the loader stops with a conversion
    // error after reading everything before it, and the map shows the ground
    // and the deposits only.
    m_folder.Write("lev1.dat", ReadText(m_folder.Path("lev1.dat")) + "lpan\r\n3\r\n100\r\n");
    const testsupport::SimResult sim = RunSim("start\ndump\n");
    ASSERT_EQ(sim.Last()["errors"].Size(), 1u);
    ASSERT_GT(sim.Last()["counts"]["buildings"].Int(), 0);

    StartGame();
    const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
    ASSERT_TRUE(box) << "no window titled " << BoxTitle;
    m_x->PressKey("Return");
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    ParkPointer();
    ASSERT_TRUE(ShowsPicture(MainArea, SimWindow("start\nrun 1000\n")));

    m_x->PressKey("F5");
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nkey F5\nrun 1000\n")));
}

} // namespace
} // namespace e2e
