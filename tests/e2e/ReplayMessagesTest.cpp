// What a replay in the window has to say, and where: started in a player's
// folder with the data elsewhere, its snapshot lands in the player's folder,
// each note (a changed level, a last line cut off) is said once, and a line
// that fails while the game runs shows in the game's error box, after which
// the game is the player's and the exit status says it failed.
#include "GameOnXvfb.h"

#include "Deadline.h"

#include "art/builtin/BuiltinFont.h"
#include "platform/BmpFile.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/sdl/SdlErrorBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The application's title, which the error box carries as its caption.
const std::string BoxTitle = "erzfront";

class ReplayMessagesTest : public GameOnXvfb {
protected:
    // The player's own folder, which holds the script and no data; the game
    // finds its data through --data.
    fs::path Player() const { return m_folder.Path("player"); }

    void ReplayInPlayersFolder(const std::string& script) {
        fs::create_directories(Player());
        m_folder.Write("player/game.sim", script);
        m_gameArguments = {"--data", m_folder.Path().string(), "--replay", "game.sim"};
        StartProgram(ERZFRONT_GAME, Player());
    }

    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_F(ReplayMessagesTest, SnapshotLandsInThePlayersFolderAndEachNoteIsSaidOnce) {
    // A recording made on another level, its last line cut off by a crash.
    ReplayInPlayersFolder("# erzfront recording of version 9.9, a day\n"
                          "# data lev1.dat 1 00000000\n"
                          "start\n"
                          "snap window shot.bmp\n"
                          "timer1 1");
    const std::string cutOff = "erzfront: game.sim: line 5: cut off before its end, not run\n";
    EXPECT_TRUE(WaitUntil([&] { return m_game->Output().find(cutOff) != std::string::npos; }))
        << "the cut-off note never came: " << m_game->Output();
    ASSERT_TRUE(WaitForMainWindow());
    EXPECT_TRUE(fs::exists(Player() / "shot.bmp"));
    EXPECT_FALSE(fs::exists(m_folder.Path("shot.bmp")));
    EXPECT_EQ(platform::LoadBmp((Player() / "shot.bmp").string()), SimWindow("start\n"));

    m_game->Stop();
    const std::string output = m_game->Output();
    EXPECT_EQ(Count(output, "erzfront: game.sim: note: lev1.dat differs from the recording\n"), 1u)
        << output;
    EXPECT_EQ(Count(output, cutOff), 1u) << output;
}

TEST_F(ReplayMessagesTest, LineThatFailsShowsInTheErrorBoxAndTheGameGoesOn) {
    ReplayInPlayersFolder("start\nsnap window no-such-folder/shot.bmp\n");
    const testsupport::SimResult sim = m_folder.Run("start\nsnap window no-such-folder/shot.bmp\n");
    ASSERT_EQ(sim.ExitCode, 2);
    // The simulator's own words for the line, after the file's name.
    const std::string reason = sim.Err.substr(sim.Err.find("line 2: "));
    const std::string message = "game.sim: " + reason.substr(0, reason.find('\n')) + ".";
    platform::GlyphTextRenderer text(art::BuiltinFont());
    const platform::SdlErrorBox drawn(text, BoxTitle, message);

    const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
    ASSERT_TRUE(box) << "no window titled " << BoxTitle;
    EXPECT_TRUE(ShowsPicture(box->Area, drawn.Picture())) << "the box for \"" << message << "\"";
    ASSERT_TRUE(HasKeyboardFocus(box->Id));
    m_x->PressKey("Return");
    EXPECT_TRUE(WaitUntil([&] { return !m_x->IsShown(box->Id); })) << "the box is still up";

    // The player's key reaches the game now.
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    ParkPointer();
    ASSERT_TRUE(HasKeyboardFocus(main->Id));
    m_x->PressKey("Left");
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nkey Left\nrun 1000\n")));
    m_x->RequestClose(main->Id);
    EXPECT_EQ(m_game->WaitForExit(), 2) << m_game->Output();
}

} // namespace
} // namespace e2e
