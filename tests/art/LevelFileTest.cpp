// Tests of the level the game ships with, data/lev1.dat: a well-formed file,
// each slot used once, one deposit in the first view, nothing standing on a
// building, and enough to build a power plant and a mine from the start.
#include "platform/BmpFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One object of the level: four lines of the file give the keyword, slot and position, while the
// size is not in the file and is filled in from the keyword. X and Y are the top-left corner.
struct Entry {
    std::string Keyword;
    int Slot = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

struct Level {
    int Energy = 0;
    int Metal = 0;
    std::vector<Entry> Entries;
};

// Gives the same lines for LF and CRLF files, since a closing carriage return is cut off. A file
// that cannot be opened gives no lines at all, which the caller reports as missing stocks.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Accepts one optional sign and then at least one digit, so "-5" passes while "", "-" and "12a" do
// not. Checking this first matters because atoi turns a word into 0 without complaint.
bool IsNumber(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// The picture file that gives each keyword its size.
const std::map<std::string, std::string> Pictures = {
    {"st", "steinb.bmp"}, {"hq", "hql.bmp"},      {"en", "energiel.bmp"},
    {"hub", "hubl.bmp"},  {"pan", "panzerl.bmp"}, {"MELA", "MELA.bmp"},
};
const std::set<std::string> UnitKeywords = {"arrob", "lpan", "lheli"};

// Reads and checks the level for every test below. The checks are EXPECTs because gtest's ASSERTs
// work only in functions returning void; a bad entry is therefore reported and still added, and
// only bad stocks end the reading early, with an empty level.
Level ReadShippedLevel() {
    const std::string data = std::string(ERZFRONT_SOURCE_DIR) + "/data/";
    const std::vector<std::string> lines = ReadLines(data + "lev1.dat");
    Level level;
    EXPECT_GE(lines.size(), 2u);
    EXPECT_EQ(0u, (lines.size() - 2) % 4) << "stocks, then entries of four lines";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(' '), std::string::npos) << "no blanks: \"" << line << "\"";
    }
    if (lines.size() < 2 || !IsNumber(lines[0]) || !IsNumber(lines[1])) {
        ADD_FAILURE() << "the first two lines must be the stocks";
        return level;
    }
    level.Energy = std::atoi(lines[0].c_str());
    level.Metal = std::atoi(lines[1].c_str());
    // An entry is read only when all four of its lines exist: with 9 lines, the entry at 2 is read
    // and the rest from 6 is left out.
    for (std::size_t i = 2; i + 3 < lines.size(); i += 4) {
        Entry e;
        e.Keyword = lines[i];
        const bool known = Pictures.contains(e.Keyword) || UnitKeywords.contains(e.Keyword);
        EXPECT_TRUE(known) << "line " << i << " is no keyword: " << e.Keyword;
        EXPECT_TRUE(IsNumber(lines[i + 1]) && IsNumber(lines[i + 2]) && IsNumber(lines[i + 3]))
            << "the three lines after line " << i << " must be numbers";
        e.Slot = std::atoi(lines[i + 1].c_str());
        e.X = std::atoi(lines[i + 2].c_str());
        e.Y = std::atoi(lines[i + 3].c_str());
        // Units have no entry in Pictures, so they keep this size; deposits and buildings take
        // theirs from the picture.
        e.Width = e.Height = 30;
        if (Pictures.contains(e.Keyword)) {
            const platform::Bitmap picture = platform::LoadBmp(data + Pictures.at(e.Keyword));
            e.Width = picture.Width();
            e.Height = picture.Height();
        }
        level.Entries.push_back(e);
    }
    EXPECT_TRUE(IsNumber(lines.back())) << "the last line is never read as a keyword";
    return level;
}

// Edges that only touch do not overlap: a 30 wide entry at X 0 and another at X 30 stand side by
// side.
bool Overlap(const Entry& a, const Entry& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height &&
           b.Y < a.Y + a.Height;
}

TEST(LevelFile, UsesEachSlotOnceFromOne) {
    const Level level = ReadShippedLevel();
    std::multiset<int> deposits, buildings, units;
    for (const Entry& e : level.Entries) {
        (e.Keyword == "st"                  ? deposits
         : UnitKeywords.contains(e.Keyword) ? units
                                            : buildings)
            .insert(e.Slot);
    }
    EXPECT_EQ((std::multiset<int>{1, 2, 3}), deposits);
    // All building keywords share one numbering and all units another. Finding each slot from 1 to
    // the number of entries exactly once rules out gaps and duplicates together: 1, 2, 2 fails at
    // 2, found twice, and at 3, not found.
    for (const auto* slots : {&buildings, &units}) {
        ASSERT_FALSE(slots->empty());
        for (int slot = 1; slot <= static_cast<int>(slots->size()); ++slot) {
            EXPECT_EQ(1u, slots->count(slot)) << "slot " << slot;
        }
    }
}

TEST(LevelFile, ShowsOneDepositAtTheStartAndKeepsEverythingInTheWorld) {
    const Level level = ReadShippedLevel();
    int inView = 0;
    for (const Entry& e : level.Entries) {
        SCOPED_TRACE(e.Keyword + " " + std::to_string(e.Slot));
        EXPECT_TRUE(e.X >= 0 && e.Y >= 0 && e.X + e.Width <= 1000 && e.Y + e.Height <= 800);
        if (e.Keyword != "st") {
            continue;
        }
        // With a 48 pixel wide deposit, X up to 745 can be inside and X from 793 is outside;
        // between them the deposit is cut by the view's right edge and fails. Being outside on one
        // axis is enough.
        const bool inside = e.X + e.Width <= 793 && e.Y + e.Height <= 446;
        const bool outside = e.X >= 793 || e.Y >= 446;
        EXPECT_TRUE(inside || outside) << "a deposit half in the first view";
        inView += inside ? 1 : 0;
    }
    EXPECT_EQ(1, inView);
}

// A unit that stands on a building would cut a hole into its picture when it
// first moves.
TEST(LevelFile, NoUnitStandsOnABuildingOrADeposit) {
    const Level level = ReadShippedLevel();
    for (const Entry& unit : level.Entries) {
        if (!UnitKeywords.contains(unit.Keyword)) {
            continue;
        }
        for (const Entry& other : level.Entries) {
            // Units are compared with deposits and buildings only, not with each other.
            if (!UnitKeywords.contains(other.Keyword)) {
                EXPECT_FALSE(Overlap(unit, other)) << unit.Keyword << " " << unit.Slot << " on "
                                                   << other.Keyword << " " << other.Slot;
            }
        }
    }
}

TEST(LevelFile, StartsWithAHeadquartersARobotAndStocksForAPowerPlantAndAMine) {
    const Level level = ReadShippedLevel();
    std::multiset<std::string> keywords;
    for (const Entry& e : level.Entries) {
        keywords.insert(e.Keyword);
    }
    EXPECT_GE(keywords.count("hq"), 1u);
    EXPECT_GE(keywords.count("arrob"), 1u);
    // A power plant costs 400 metal; a mine 200 energy and 25 metal.
    EXPECT_GE(level.Metal, 425);
    // Energy is counted for the mine alone, while the metal above is the sum of both prices, 400 +
    // 25.
    EXPECT_GE(level.Energy, 200);
}

} // namespace
