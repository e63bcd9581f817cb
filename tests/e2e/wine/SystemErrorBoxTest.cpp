// The error box of the Windows game under Wine: the system's own message box
// with the game's caption, the text the simulator reports for the same
// error, the error icon, and OK, after which the game goes on.
#include "GameOnXvfb.h"

#include "Deadline.h"

#include "platform/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

using SystemErrorBoxTest = GameOnXvfb;

// The application's title, the box's caption.
const std::string BoxTitle = "erzfront";

// Wine's message box traces the text it shows (WINEDEBUG=trace+msgbox) as
// MSGBOX_OnInit L"...", written as Wine writes wide strings: C escapes for
// quotes, backslashes and control characters, and \XXXX for every other
// character beyond ASCII. Returns the text in UTF-8; empty when no box has
// been traced.
std::string TracedBoxText(const std::string& log) {
    const std::string mark = "MSGBOX_OnInit L\"";
    const std::size_t start = log.rfind(mark);
    if (start == std::string::npos) {
        return "";
    }
    std::string text;
    // Four hex digits at i: one UTF-16 unit.
    const auto isUnit = [&log](std::size_t i) {
        return i + 4 <= log.size() && log.find_first_not_of("0123456789abcdefABCDEF", i) >= i + 4;
    };
    for (std::size_t i = start + mark.size(); i < log.size() && log[i] != '"'; ++i) {
        if (log[i] != '\\' || i + 1 >= log.size()) {
            text += log[i];
            continue;
        }
        const char escaped = log[++i];
        if (escaped == 'n' || escaped == 'r' || escaped == 't') {
            text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : '\t';
        } else if (escaped == '"' || escaped == '\\') {
            text += escaped;
        } else if (isUnit(i)) {
            // A run of units: a character beyond U+FFFF is a pair of them.
            std::u16string units;
            for (;;) {
                units += static_cast<char16_t>(std::stoul(log.substr(i, 4), nullptr, 16));
                i += 4;
                if (log.compare(i, 1, "\\") != 0 || !isUnit(i + 1)) {
                    break;
                }
                ++i;
            }
            text += platform::Utf8FromUtf16(units);
            --i;
        }
    }
    return text;
}

// Pixels of a strong red, which of the system's message box icons only the
// error icon has.
long RedPixels(const platform::Bitmap& picture) {
    long count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const platform::Color colour = picture.Pixel(x, y);
            count += platform::RedOf(colour) > 180 && platform::GreenOf(colour) < 90 &&
                     platform::BlueOf(colour) < 90;
        }
    }
    return count;
}

TEST_F(SystemErrorBoxTest, MissingPictureIsReportedInTheSystemBoxAndTheGameGoesOnAfterOk) {
    m_folder.Remove("steinb.bmp");
    const testsupport::SimResult sim = RunSim("start\ndump\n");
    ASSERT_EQ(sim.Last()["errors"].Size(), 1u);
    const std::string message = sim.Last()["errors"][0].Str();
    ASSERT_NE(message.find("steinb.bmp"), std::string::npos) << message;

    m_extraEnvironment = {{"WINEDEBUG", "-all,trace+msgbox"}};
    StartGame();
    const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
    ASSERT_TRUE(box) << "no window titled " << BoxTitle;
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] { return !(shown = TracedBoxText(m_game->Output())).empty(); }))
        << "no message box was traced";
    EXPECT_EQ(shown, message);
    long red = 0;
    EXPECT_TRUE(WaitUntil([&] { return (red = RedPixels(m_x->Capture(box->Area))) >= 200; }))
        << "the box shows no error icon: " << red << " red pixels";
    for (const TopWindow& window : m_x->Windows()) {
        EXPECT_FALSE(window.Viewable && window.Area == MainArea)
            << "the main window is shown only after the box";
    }

    // Return presses the box's one button, OK.
    m_x->PressKey("Return");
    ASSERT_TRUE(WaitForMainWindow());
    EXPECT_TRUE(WaitUntil([&] { return !m_x->IsShown(box->Id); })) << "the box is still up";
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nrun 1000\n")));
}

TEST(TracedBoxText, ReadsWinesEscapesBackIntoUtf8) {
    const std::string log = "0024:trace:msgbox:MSGBOX_OnInit L\"Datei a\\\\b \\\"c\\\" kann nicht "
                            "ge\\00f6ffnet werden.\\nZeile \\20ac \\d83d\\de00\"\n"
                            "0024:fixme:other\n";
    EXPECT_EQ(TracedBoxText(log), "Datei a\\b \"c\" kann nicht ge\xC3\xB6"
                                  "ffnet werden.\nZeile \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(TracedBoxText("0024:fixme:imm:stub\n"), "");
}

} // namespace
} // namespace e2e
