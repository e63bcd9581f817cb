// Tests of the level file: stocks, deposits, buildings and units as the
// simulator's dump shows them after start-up, the errors a malformed file
// raises, and what the world image and the units' underlays hold.
#include "play/LevelLoader.h"

#include "platform/headless/HeadlessBackend.h"
#include "support/InFolder.h"
#include "support/NoText.h"
#include "support/Pictures.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace play {
namespace {

using platform::Bitmap;
using platform::Color;
using platform::Rgb;
using testsupport::SimFolder;
using testsupport::SimResult;

// Writes small level files into scratch folders and checks what the game makes of them. Most tests
// build a folder with LevelFolder, let StartAndDump run the simulator's start-up there, and
// compare the JSON state, the error list and sometimes a picture of the world. LevelInProcess runs
// map preparation and loading in this process instead, for the unit underlays, which are read from
// the game's own state. The level files begin with two stock lines, followed by entries of
// keyword, slot, x and y; the first error ends the loading but keeps what was read before it.
constexpr Color Ground = Rgb(0x30, 0x60, 0x30);
// Differs from the ground and from the building pictures, so one pixel of the world image is
// enough to tell whether a deposit was drawn there.
constexpr Color Ore = Rgb(0x80, 0x80, 0x81);
constexpr Color KeyColour = Rgb(0xFF, 0x00, 0xFF);

// Pictures of known sizes and colours, so that no test depends on the
// shipped art: each a block of one colour with the key colour at its
// bottom-left corner.
const testsupport::PictureFile Pictures[] = {
    {"boden.bmp", 50, 50, Ground},
    {"steinb.bmp", 20, 20, Ore},
    {"energiel.bmp", 30, 40, Rgb(0x90, 0x10, 0x02)},
    {"panzerl.bmp", 35, 35, Rgb(0x90, 0x10, 0x03)},
    {"hubl.bmp", 36, 36, Rgb(0x90, 0x10, 0x04)},
    {"MELA.bmp", 25, 25, Rgb(0x90, 0x10, 0x05)},
    {"bhql.bmp", 45, 45, Rgb(0x90, 0x10, 0x06)},
    {"hql.bmp", 40, 30, Rgb(0x90, 0x10, 0x07)},
    {"mauer.bmp", 10, 12, Rgb(0x90, 0x10, 0x08)},
};

// A scratch folder with the pictures and a level file made of these lines.
std::unique_ptr<SimFolder> LevelFolder(const std::vector<std::string>& lines) {
    auto folder = std::make_unique<SimFolder>(false);
    for (const auto& picture : Pictures) {
        folder->WriteBitmap(picture.Name, testsupport::KeyedBlock(picture, KeyColour));
    }
    // Tests may still change the folder before the start: the example level is written over this
    // file, and the tests of unreadable files remove or replace single files.
    folder->Write("lev1.dat", testsupport::LevelText(lines));
    return folder;
}

// Starts the game in the folder and returns the dump after start-up.
testsupport::Json StartAndDump(const SimFolder& folder, const std::string& more = "") {
    // The extra commands run after the start-up and before the dump, so a snapshot asked for here
    // shows the loaded world.
    const SimResult result = folder.Run("start\n" + more + "dump\n");
    EXPECT_EQ(0, result.ExitCode) << result.Err;
    // ASSERT macros need a function that returns void, so a missing dump is reported with
    // ADD_FAILURE and an empty object goes back to the caller. Last is thus not asked for a dump
    // that does not exist.
    if (result.Dumps.empty()) {
        ADD_FAILURE() << "no dump: " << result.Err;
        return testsupport::Json::Parse("{}");
    }
    return result.Last();
}

// A game in this process on a window with just the controls the map
// preparation and the level loading use.
class LevelInProcess {
public:
    LevelInProcess() {
        game::MainControls& ui = m_game.Ui;
        ui.Form1 = &m_form;
        ui.Memo1 = &m_memo1;
        ui.Image1 = &m_form.Add<platform::Image>("Image1");
        ui.Image1->AutoSize = true;
        ui.Image1->SetVisible(false);
        ui.Image2 = &m_form.Add<platform::Image>("Image2");
        ui.Image2->AutoSize = true;
        ui.Image2->Transparent = true;
        ui.Image2->SetVisible(false);
        ui.Image4 = &m_form.Add<platform::Image>("Image4");
        ui.Image5 = &m_form.Add<platform::Image>("Image5");
        ui.Label4 = &m_form.Add<platform::Label>("Label4");
        ui.Label5 = &m_form.Add<platform::Label>("Label5");
    }

    // The start-up's map preparation and level loading in the folder.
    void Start(const std::filesystem::path& folder) {
        // LoadLevel gets no path, so the folder has to be entered first, and inFolder stays in
        // scope for both calls. The map comes before the level because loading draws deposits into
        // the world image and copies unit underlays out of it.
        testsupport::InFolder inFolder(folder);
        m_game.Map.PrepareMap();
        LoadLevel(m_game);
    }

    Game& GetGame() { return m_game; }

private:
    // The order of these members matters: m_app is built from m_backend and m_text, and m_form and
    // m_game from m_app. Members are constructed in the order of declaration and destroyed in
    // reverse, so the things referred to outlive their users.
    platform::HeadlessBackend m_backend;
    testsupport::NoText m_text;
    platform::Application m_app{m_backend, m_text, "test"};
    platform::Form m_form{m_app, "Form1", 800, 584};
    platform::LineReader m_memo1;
    Game m_game{m_app};
};

std::vector<std::string> Errors(const testsupport::Json& dump) {
    std::vector<std::string> texts;
    for (const auto& e : dump["errors"].Items()) {
        texts.push_back(e.Str());
    }
    return texts;
}

// Turns the Error column of a table into the form that Errors returns. An empty text means that no
// error is expected and gives an empty list, not a list with one empty string. One text is enough,
// as loading ends at the first error.
std::vector<std::string> ErrorList(const std::string& error) {
    return error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error};
}

TEST(LevelLoader, TheExampleLevelGivesItsState) {
    auto folder = LevelFolder({});
    // Replaces the empty level from LevelFolder but keeps the test pictures, so the sizes expected
    // below are those of Pictures and not of the shipped art.
    folder->Write("lev1.dat",
                  testsupport::ReadText(std::string(ERZFRONT_FIXTURES) + "/levels/example.dat"));
    const auto dump = StartAndDump(*folder);

    EXPECT_EQ(std::vector<std::string>{}, Errors(dump));
    EXPECT_EQ(1500, dump["energy"].Int());
    EXPECT_EQ(800, dump["metal"].Int());
    EXPECT_EQ("1500", dump["labels"]["Label4"].Str());
    EXPECT_EQ("800", dump["labels"]["Label5"].Str());
    EXPECT_EQ(1, dump["counts"]["buildings"].Int());
    EXPECT_EQ(1, dump["counts"]["units"].Int());
    // The dump's deposit array counts from 0 while the level file's slots count from 1, so index 0
    // is slot 1. Slots that the file does not set stay at (0, 0).
    EXPECT_EQ((std::vector<std::int64_t>{300, 200}), dump["deposits"][0].Ints());
    EXPECT_EQ((std::vector<std::int64_t>{0, 0}), dump["deposits"][1].Ints());
    EXPECT_EQ((std::vector<std::int64_t>{0, 0}), dump["deposits"][2].Ints());

    ASSERT_EQ(1u, dump["buildings"].Size());
    const auto& hq = testsupport::BuildingInSlot(dump, 1);
    ASSERT_FALSE(hq.IsNull());
    // Right and bottom come from the size of the building's picture: hql.bmp is 40 by 30, so a
    // headquarters at (100, 100) ends at (140, 130).
    const std::pair<const char*, std::int64_t> hqFields[] = {
        {"kind", 1},     {"sprite", 1}, {"left", 100},     {"top", 100},  {"right", 140},
        {"bottom", 130}, {"order", 0},  {"shownOrder", 0}, {"counter", 0}};
    for (const auto& [key, value] : hqFields) {
        EXPECT_EQ(value, hq[key].Int()) << "building " << key;
    }

    ASSERT_EQ(1u, dump["units"].Size());
    const auto& robot = testsupport::UnitInSlot(dump, 1);
    ASSERT_FALSE(robot.IsNull());
    // A unit's square is 30 by 30: from (180, 100) it reaches (210, 130). Target and old position
    // start out equal to the position.
    const std::pair<const char*, std::int64_t> robotFields[] = {
        {"kind", 1},     {"imageNo", 1},       {"x", 180},        {"y", 100},    {"right", 210},
        {"bottom", 130}, {"targetX", 180},     {"targetY", 100},  {"oldX", 180}, {"oldY", 100},
        {"selected", 0}, {"hostileTarget", 0}, {"buildOrder", 0}, {"frame", 0}};
    for (const auto& [key, value] : robotFields) {
        EXPECT_EQ(value, robot[key].Int()) << "unit " << key;
    }
    EXPECT_EQ((std::vector<std::int64_t>{0, 0, 0, 0}), robot["mark"].Ints());
}

TEST(LevelLoader, StockLabelsShowTheLinesAsWritten) {
    // The number conversion takes leading blanks, leading zeros and a sign, up to both ends of the
    // int range. The label keeps the line's text and not the converted number: " 0500" gives the
    // stock 500 but is shown with its blank and its zero.
    const struct {
        std::string Energy, Metal;
        std::int64_t EnergyValue, MetalValue;
    } cases[] = {
        {" 0500", "800", 500, 800},
        {"+7", "-3", 7, -3},
        {"2147483647", "  -2147483648", INT_MAX, INT_MIN},
    };
    for (const auto& c : cases) {
        const auto dump = StartAndDump(*LevelFolder({c.Energy, c.Metal}));
        EXPECT_EQ(std::vector<std::string>{}, Errors(dump));
        EXPECT_EQ(c.EnergyValue, dump["energy"].Int()) << c.Energy;
        EXPECT_EQ(c.MetalValue, dump["metal"].Int()) << c.Metal;
        EXPECT_EQ(c.Energy, dump["labels"]["Label4"].Str());
        EXPECT_EQ(c.Metal, dump["labels"]["Label5"].Str());
    }
}

// Also the error of an entry cut short by the end of the file, because lines past the end read as
// empty text: after "hq", "1", "5" the missing y is converted from an empty line.
const std::string EmptyLineError = "'' ist kein gültiger Integerwert.";

TEST(LevelLoader, LinesAreExaminedOneByOneUntilTheLineBeforeTheLast) {
    const struct {
        const char* Name;
        std::vector<std::string> Lines;
        std::string Error;
        int Buildings, Units;
    } cases[] = {
        {"keyword in other letter case", {"1", "2", "HQ", "1", "5", "6"}, "", 0, 0},
        {"keyword with a trailing blank", {"1", "2", "hq ", "1", "5", "6"}, "", 0, 0},
        {"keyword with a leading blank", {"1", "2", " st", "1", "5", "6"}, "", 0, 0},
        {"skipped one line at a time", {"1", "2", "Hq", "hq", "1", "5", "6"}, "", 1, 0},
        {"blank lines and remarks between entries",
         {"1", "2", "", "Bemerkung", "lpan", "1", "5", "6", "", "MELA", "1", "7", "8"},
         "",
         1,
         1},
        {"keyword on the last line", {"1", "2", "x", "x", "hq"}, "", 0, 0},
        {"keyword on the last of four lines", {"1", "2", "x", "lheli"}, "", 0, 0},
        {"keyword on the line before the last", {"1", "2", "x", "hq", "1"}, EmptyLineError, 0, 0},
        {"keyword two lines before the last", {"1", "2", "hq", "1", "5"}, EmptyLineError, 0, 0},
        {"deposit two lines before the last", {"1", "2", "st", "1", "5"}, EmptyLineError, 0, 0},
        {"keyword on line 2 of three", {"1", "2", "arrob"}, EmptyLineError, 0, 0},
        {"two lines: stocks only", {"1", "2"}, "", 0, 0},
        {"a number line that is no number",
         {"1", "2", "hq", "1", "5x", "6"},
         "'5x' ist kein gültiger Integerwert.",
         0,
         0},
        {"a blank after the digits",
         {"1", "2", "hq", "1", "5 ", "6"},
         "'5 ' ist kein gültiger Integerwert.",
         0,
         0},
        {"an error keeps the entries before it",
         {"1", "2", "pan", "1", "5", "6", "en", "2", "5", "6", "arrob", "1", "a", "7"},
         "'a' ist kein gültiger Integerwert.",
         2,
         0},
    };
    for (const auto& c : cases) {
        const auto dump = StartAndDump(*LevelFolder(c.Lines));
        EXPECT_EQ(ErrorList(c.Error), Errors(dump)) << c.Name;
        EXPECT_EQ(c.Buildings, dump["counts"]["buildings"].Int()) << c.Name;
        EXPECT_EQ(c.Units, dump["counts"]["units"].Int()) << c.Name;
        // The count and the number of filled slots agree here because no row puts two entries of
        // one table into the same slot. Reusing a slot would raise the count alone.
        EXPECT_EQ(static_cast<std::size_t>(c.Buildings), dump["buildings"].Size()) << c.Name;
        EXPECT_EQ(static_cast<std::size_t>(c.Units), dump["units"].Size()) << c.Name;
        // The first stock line is converted before any entry, so its value stands even in the rows
        // that end with an error.
        EXPECT_EQ(1, dump["energy"].Int()) << c.Name;
    }
}

TEST(LevelLoader, ErrorsShowTheWholeLineAsWrittenInItsEncoding) {
    // A line that is valid UTF-8 is kept; otherwise its bytes are read as Windows-1252, so E4
    // becomes C3 A4. Byte 81, undefined there, becomes the character U+0081, C2 81 in UTF-8. The
    // literals are split before a "5" because the digit would otherwise join the hex or octal
    // escape, and strings with a NUL pass their length because the constructor would otherwise
    // stop at it.
    const struct {
        const char* Name;
        std::string Line;  // the number line of the entry
        std::string Shown; // the line as the error text shows it, UTF-8
    } cases[] = {
        {"Windows-1252", "5\xE4", "5\xC3\xA4"},
        {"UTF-8", "5\xC3\xA4", "5\xC3\xA4"},
        {"undefined in Windows-1252",
         "\x81"
         "5",
         "\xC2\x81"
         "5"},
        {"NUL inside",
         std::string("1\0"
                     "5",
                     3),
         std::string("1\0"
                     "5",
                     3)},
        {"NUL and Windows-1252", std::string("\0\xFC", 2), std::string("\0\xC3\xBC", 3)},
    };
    for (const auto& c : cases) {
        const SimResult result =
            LevelFolder({"7", "8", "hq", "1", c.Line, "6"})->Run("start\ndump\n");
        ASSERT_EQ(1u, result.Dumps.size()) << c.Name << ": " << result.Err;
        const auto& dump = result.Last();
        // JSON carries a NUL as an escape, never as the byte.
        EXPECT_EQ(std::string::npos, result.Out.find('\0')) << c.Name;
        // Ties the escape to the input in both directions: it has to appear in the rows whose line
        // holds a NUL and must be absent from the others.
        EXPECT_EQ(c.Line.find('\0') != std::string::npos,
                  result.Out.find("\\u0000") != std::string::npos)
            << c.Name;
        EXPECT_EQ(ErrorList("'" + c.Shown + "' ist kein gültiger Integerwert."), Errors(dump))
            << c.Name;
        EXPECT_EQ("7", dump["labels"]["Label4"].Str()) << c.Name;
        EXPECT_EQ(0, dump["counts"]["buildings"].Int()) << c.Name;
    }
}

TEST(LevelLoader, FilesThatCannotBeReadStopTheStartUp) {
    // The stocks show how far the start-up came. 2000 is the value before any line is read, so
    // "one line" ends with energy 100 and metal still 2000. A missing hubl.bmp leaves both at 2000
    // although the level has stock lines and no such building: the pictures are loaded before the
    // stocks are read.
    const struct {
        const char* Name;
        std::vector<std::string> Lines;
        std::function<void(const SimFolder&)> Spoil;
        std::string Error;
        std::int64_t Energy, Metal;
    } cases[] = {
        {"empty file", {}, nullptr, EmptyLineError, 2000, 2000},
        {"one line", {"100"}, nullptr, EmptyLineError, 100, 2000},
        {"no lev1.dat",
         {"1", "2"},
         [](const SimFolder& f) { f.Remove("lev1.dat"); },
         "Datei lev1.dat kann nicht geöffnet werden.",
         2000,
         2000},
        {"lev1.dat is a folder",
         {"1", "2"},
         [](const SimFolder& f) { f.MakeDirectory("lev1.dat"); },
         "Datei lev1.dat kann nicht geöffnet werden.",
         2000,
         2000},
        {"no hubl.bmp",
         {"1", "2", "hq", "1", "5", "6"},
         [](const SimFolder& f) { f.Remove("hubl.bmp"); },
         "Datei hubl.bmp kann nicht geöffnet werden.",
         2000,
         2000},
        {"a ground tile that is no bitmap",
         {"1", "2"},
         [](const SimFolder& f) { f.Write("boden.bmp", "BM kein Bild"); },
         "Bitmap ist ungültig.",
         2000,
         2000},
    };
    for (const auto& c : cases) {
        auto folder = LevelFolder(c.Lines);
        // Rows whose lines are themselves the fault pass nullptr, which makes an empty
        // std::function. Calling that would throw, hence the test.
        if (c.Spoil) {
            c.Spoil(*folder);
        }
        const auto dump = StartAndDump(*folder);
        EXPECT_EQ(ErrorList(c.Error), Errors(dump)) << c.Name;
        EXPECT_EQ(c.Energy, dump["energy"].Int()) << c.Name;
        EXPECT_EQ(c.Metal, dump["metal"].Int()) << c.Name;
        EXPECT_EQ(std::to_string(c.Energy), dump["labels"]["Label4"].Str()) << c.Name;
        EXPECT_EQ(std::to_string(c.Metal), dump["labels"]["Label5"].Str()) << c.Name;
        EXPECT_EQ(0, dump["counts"]["buildings"].Int()) << c.Name;
    }
}

// Names the table that a row's entry is meant for, which selects the counts and slots that may
// change.
enum class Table { Deposits, Buildings, Units };

TEST(LevelLoader, ASlotOutsideItsTableStopsTheLoading) {
    // A valid building in slot 1 comes first, so a refused entry must still leave one building,
    // and an accepted building makes two.
    const std::vector<std::string> before = {"7", "8", "pan", "1", "5", "6"};
    // Valid slots are 1 to 3 for deposits, 1 to 250 for buildings and 1 to 200 for units. The rows
    // try 0 and the first number above the range for all three, and the last three rows store into
    // the highest slot.
    const struct {
        Table Into;
        std::vector<std::string> Entry;
        std::string Error; // empty: the entry is stored
    } cases[] = {
        {Table::Deposits, {"st", "0", "300", "400"}, "'0' ist keine gültige Platznummer."},
        {Table::Deposits, {"st", " 4", "300", "400"}, "' 4' ist keine gültige Platznummer."},
        {Table::Buildings, {"hq", "0", "300", "400"}, "'0' ist keine gültige Platznummer."},
        {Table::Buildings, {"en", "251", "300", "400"}, "'251' ist keine gültige Platznummer."},
        {Table::Buildings,
         {"hub", "2147483647", "300", "400"},
         "'2147483647' ist keine gültige Platznummer."},
        {Table::Units, {"arrob", "0", "300", "400"}, "'0' ist keine gültige Platznummer."},
        {Table::Units, {"lpan", "201", "300", "400"}, "'201' ist keine gültige Platznummer."},
        {Table::Units, {"lheli", "-1", "300", "400"}, "'-1' ist keine gültige Platznummer."},
        // A deposit converts x, y and the slot first; the others check the slot first.
        {Table::Deposits, {"st", "0", "a", "400"}, "'a' ist kein gültiger Integerwert."},
        {Table::Buildings, {"hq", "0", "a", "400"}, "'0' ist keine gültige Platznummer."},
        {Table::Units, {"arrob", "0", "300", "a"}, "'0' ist keine gültige Platznummer."},
        {Table::Deposits, {"st", "3", "300", "400"}, ""},
        {Table::Buildings, {"MELA", "250", "300", "400"}, ""},
        {Table::Units, {"lheli", "200", "300", "400"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = before;
        lines.insert(lines.end(), c.Entry.begin(), c.Entry.end());
        auto folder = LevelFolder(lines);
        const auto dump = StartAndDump(*folder, "snap world world.bmp\n");
        const std::string name = c.Entry[0] + " " + c.Entry[1];
        EXPECT_EQ(ErrorList(c.Error), Errors(dump)) << name;
        EXPECT_EQ(7, dump["energy"].Int()) << name;
        const bool stored = c.Error.empty();
        if (c.Into == Table::Deposits) {
            const int slot = std::stoi(c.Entry[1]);
            for (int d = 0; d < 3; ++d) {
                const bool set = stored && d + 1 == slot;
                EXPECT_EQ(set ? 300 : 0, dump["deposits"][d][0].Int()) << name;
                EXPECT_EQ(set ? 400 : 0, dump["deposits"][d][1].Int()) << name;
            }
            // The ore picture is 20 by 20, so a deposit at (300, 400) covers (310, 410), well away
            // from the key pixel in its bottom-left corner.
            const Color orePixel = folder->ReadBitmap("world.bmp").Pixel(310, 410);
            EXPECT_EQ(stored ? Ore : Ground, orePixel) << name << ": drawn only when stored";
        }
        const bool building = stored && c.Into == Table::Buildings;
        const bool unit = stored && c.Into == Table::Units;
        EXPECT_EQ(building ? 2 : 1, dump["counts"]["buildings"].Int()) << name;
        EXPECT_EQ(building ? 2u : 1u, dump["buildings"].Size()) << name;
        EXPECT_EQ(unit ? 1 : 0, dump["counts"]["units"].Int()) << name;
        EXPECT_EQ(unit ? 1u : 0u, dump["units"].Size()) << name;
    }
}

TEST(LevelLoader, TheSecondBuildingInASlotReplacesTheFirstAndBothCount) {
    const auto dump =
        StartAndDump(*LevelFolder({"1", "2", "hq", "1", "10", "10", "en", "1", "200", "210"}));
    // The count goes up once per entry read, not once per filled slot, so it is 2 while the table
    // holds a single building.
    EXPECT_EQ(2, dump["counts"]["buildings"].Int());
    ASSERT_EQ(1u, dump["buildings"].Size());
    const auto& b = testsupport::BuildingInSlot(dump, 1);
    EXPECT_EQ(2, b["kind"].Int());
    EXPECT_EQ(2, b["sprite"].Int());
    // The rectangle is wholly that of the second entry: energiel.bmp is 30 by 40, so (200, 210)
    // extends to (230, 250).
    EXPECT_EQ((std::vector<std::int64_t>{200, 210, 230, 250}),
              (std::vector<std::int64_t>{b["left"].Int(), b["top"].Int(), b["right"].Int(),
                                         b["bottom"].Int()}));
}

TEST(LevelLoader, BuildingKindsAndSpritesFollowTheKeywords) {
    // Kind and sprite are separate numbers and differ for two keywords: "hub" is kind 3 with
    // sprite 4, "pan" is kind 4 with sprite 3.
    const struct {
        const char* Keyword;
        int Kind, Sprite, Width, Height;
    } cases[] = {{"hq", 1, 1, 40, 30},
                 {"en", 2, 2, 30, 40},
                 {"hub", 3, 4, 36, 36},
                 {"pan", 4, 3, 35, 35},
                 {"MELA", 5, 5, 25, 25}};
    std::vector<std::string> lines = {"1", "2"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Slots i + 1 keep the five buildings from replacing one another. The negative y is
        // accepted as it stands, so the headquarters ends at -20 + 30 = 10.
        lines.insert(lines.end(), {cases[i].Keyword, std::to_string(i + 1), "100", "-20"});
    }
    const auto dump = StartAndDump(*LevelFolder(lines));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& b = testsupport::BuildingInSlot(dump, static_cast<int>(i + 1));
        ASSERT_FALSE(b.IsNull()) << cases[i].Keyword;
        EXPECT_EQ(cases[i].Kind, b["kind"].Int()) << cases[i].Keyword;
        EXPECT_EQ(cases[i].Sprite, b["sprite"].Int()) << cases[i].Keyword;
        EXPECT_EQ(100 + cases[i].Width, b["right"].Int()) << cases[i].Keyword;
        EXPECT_EQ(-20 + cases[i].Height, b["bottom"].Int()) << cases[i].Keyword;
    }
}

TEST(LevelLoader, UnitKindsAndCoordinatesNearTheLimitWrap) {
    const auto dump = StartAndDump(*LevelFolder(
        {"1", "2", "lpan", "1", "2147483647", "-5", "lheli", "2", "0", "2147483640", "x"}));
    EXPECT_EQ(std::vector<std::string>{}, Errors(dump));
    const auto& tank = testsupport::UnitInSlot(dump, 1);
    EXPECT_EQ(2, tank["kind"].Int());
    EXPECT_EQ(2, tank["imageNo"].Int());
    // The far edge is the position plus 30 and wraps round in 32 bits: 2147483647 + 30 comes out
    // as INT_MIN + 29. For the helicopter below, 2147483640 + 30 gives INT_MIN + 22.
    EXPECT_EQ(INT_MIN + 29, tank["right"].Int());
    EXPECT_EQ(25, tank["bottom"].Int());
    const auto& helicopter = testsupport::UnitInSlot(dump, 2);
    EXPECT_EQ(3, helicopter["kind"].Int());
    EXPECT_EQ(3, helicopter["imageNo"].Int());
    EXPECT_EQ(INT_MIN + 22, helicopter["bottom"].Int());
}

// Whether a world square shows nothing but the ground (the tile's key pixel
// at its bottom-left corner shows white).
bool OnlyGround(const Bitmap& world, int left, int top, int size) {
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) {
            // Ground tiles are 50 by 50 and start at (0, 0), so their bottom-left pixels lie where
            // x is a multiple of 50 and y is 49 above one, for example at (300, 449).
            const Color expected = x % 50 == 0 && y % 50 == 49 ? platform::colors::White : Ground;
            if (world.Pixel(x, y) != expected) {
                return false;
            }
        }
    }
    return true;
}

TEST(LevelLoader, OnlyUnitsUpToTheCountAreDrawnAndEveryDepositIs) {
    auto folder = LevelFolder(
        {"1", "2", "st", "1", "600", "400", "arrob", "3", "300", "400", "lpan", "1", "300", "500"});
    const auto dump = StartAndDump(*folder, "snap world world.bmp\n");
    // Two units were read, into slots 3 and 1. Drawing goes by the count and covers slots 1 and 2,
    // so the unit in slot 3 exists in the table but is missing from the picture.
    EXPECT_EQ(2, dump["counts"]["units"].Int());
    EXPECT_FALSE(testsupport::UnitInSlot(dump, 3).IsNull());
    const Bitmap world = folder->ReadBitmap("world.bmp");
    EXPECT_TRUE(OnlyGround(world, 300, 400, 30)) << "slot 3 lies above the count";
    EXPECT_FALSE(OnlyGround(world, 300, 500, 30)) << "slot 1 is drawn";
    EXPECT_EQ(Ore, world.Pixel(605, 405));
    EXPECT_EQ(Ore, world.Pixel(5, 5)) << "the unset deposits lie at (0, 0)";
}

TEST(LevelLoader, AnErrorLeavesTheWorldWithTheDepositsReadSoFar) {
    auto folder = LevelFolder(
        {"1", "2", "hq", "1", "100", "100", "st", "2", "600", "400", "en", "2", "x", "0"});
    const auto dump = StartAndDump(*folder, "snap world world.bmp\n");
    EXPECT_EQ(ErrorList("'x' ist kein gültiger Integerwert."), Errors(dump));
    // Deposits are drawn twice on a good start: one by one as their entries are read, then all
    // three with the buildings and units in the redraw after loading. The error at "x" comes
    // between the two, so the picture shows the first step alone.
    const Bitmap world = folder->ReadBitmap("world.bmp");
    EXPECT_EQ(Ore, world.Pixel(605, 405)) << "drawn while reading";
    EXPECT_TRUE(OnlyGround(world, 0, 0, 30)) << "no redraw: the unset deposits are not drawn";
    EXPECT_TRUE(OnlyGround(world, 100, 100, 30)) << "no redraw: the building is not drawn";
}

TEST(LevelLoader, AUnitsUnderlayHoldsTheWorldAsItWasWhenTheUnitWasRead) {
    // The underlay is copied from the world image at the moment the unit's entry is read. A
    // building read earlier is not in it, as buildings are first drawn after loading, while a
    // deposit is in it if its entry came before the unit's.
    const struct {
        const char* Name;
        std::vector<std::string> Lines;
        int X, Y;         // the unit's position
        bool OreAtCorner; // the underlay's pixel (0, 0) shows the ore, else the ground
    } cases[] = {
        {"over a building",
         {"1", "2", "hq", "1", "100", "100", "arrob", "1", "110", "110"},
         110,
         110,
         false},
        {"over a deposit read before",
         {"1", "2", "st", "1", "100", "100", "arrob", "1", "105", "105"},
         105,
         105,
         true},
        {"over a deposit read after",
         {"1", "2", "arrob", "1", "105", "105", "st", "1", "100", "100"},
         105,
         105,
         false},
        {"partly outside the world", {"1", "2", "lpan", "1", "-10", "785", "x"}, -10, 785, false},
    };
    for (const auto& c : cases) {
        auto folder = LevelFolder(c.Lines);
        LevelInProcess level;
        EXPECT_NO_THROW(level.Start(folder->Path())) << c.Name;
        Game& game = level.GetGame();
        // Units are indexed by slot number, so the unit in slot 1 is Units[1]. The pointer is
        // borrowed from the unit and is good while level lives.
        const Bitmap* underlay = game.State.Units[1].Underlay.get();
        ASSERT_NE(nullptr, underlay) << c.Name;
        ASSERT_EQ(30, underlay->Width());
        ASSERT_EQ(30, underlay->Height());
        // Every pixel: the ground where the square lies in the world, white
        // (as made) where it lies outside, the ore where it was drawn before.
        const Bitmap& ground = game.Assets.Background;
        for (int v = 0; v < 30; ++v) {
            for (int u = 0; u < 30; ++u) {
                const int x = c.X + u;
                const int y = c.Y + v;
                // The world is 1000 by 800. For the unit at (-10, 785), columns 0 to 9 of the
                // underlay lie left of it and rows 15 to 29 below it, since 785 + 15 = 800.
                Color expected = x < 0 || y < 0 || x >= 1000 || y >= 800 ? platform::colors::White
                                                                         : ground.Pixel(x, y);
                // The ore covers 100 to 119 in both directions, which is columns and rows 0 to 14
                // of an underlay that starts at (105, 105). Its key pixel at (100, 119) falls
                // outside the square, so the whole overlap has the ore's colour.
                if (c.OreAtCorner && x < 120 && y < 120) {
                    expected = Ore;
                }
                ASSERT_EQ(expected, underlay->Pixel(u, v))
                    << c.Name << ": pixel (" << u << "," << v << ")";
            }
        }
    }
}

} // namespace
} // namespace play
