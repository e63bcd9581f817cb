// Unit production, through the simulator: the progress line, where and how
// a finished unit is placed, completions in the same tick, a full unit
// table, and the eight-bit scan over the buildings.
#include "PlayFixture.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace playtest {
namespace {

using testsupport::BuildingInSlot;
using testsupport::Json;
using testsupport::UnitInSlot;

// Two draws from 0 to 49 of the game's generator after `seed`, and more.
class Draws {
public:
    explicit Draws(std::uint32_t seed) { m_random.SetSeed(seed); }
    int Next() { return m_random.Next(50); }

private:
    platform::Random m_random;
};

struct FactoryCase {
    const char* Keyword;
    int UnitKind;
    const char* Progress;
    int EnergyPrice;
    int MetalPrice;
};

// How a case reads in the name of its test and in a failure.
void PrintTo(const FactoryCase& c, std::ostream* out) {
    *out << c.Keyword << " makes unit kind " << c.UnitKind;
}

class FactoryTest : public testing::TestWithParam<FactoryCase> {};

// The label shows the progress up to 99 %; the 100th tick empties it and
// puts the unit 0 to 49 pixels left of and above the factory, standing still.
TEST_P(FactoryTest, OrderShowsProgressAndPlacesTheUnitBesideTheFactory) {
    const FactoryCase& c = GetParam();
    PlayFolder folder(Level(2000, 2000).Add(c.Keyword, 1, 300, 300));
    const auto result =
        RunScript(folder, "seed 7\nstart\nclick 330 330\npress Image3\ndump\ntimer1 37\ndump\n"
                          "timer1 62\ndump\ntimer1\ndump\nsnap world w.bmp\ntimer1\ndump\n");
    ASSERT_EQ(5u, result.Dumps.size());
    const Json& bought = result.Dumps[0];
    EXPECT_EQ(2000 - c.EnergyPrice, bought["energy"].Int());
    EXPECT_EQ(2000 - c.MetalPrice, bought["metal"].Int());
    EXPECT_EQ(c.UnitKind, BuildingInSlot(bought, 1)["order"].Int());
    EXPECT_EQ(std::string(c.Progress) + "37 %", result.Dumps[1]["labels"]["Label2"].Str());
    EXPECT_EQ(std::string(c.Progress) + "99 %", result.Dumps[2]["labels"]["Label2"].Str());

    const Json& done = result.Dumps[3];
    EXPECT_EQ("", done["labels"]["Label2"].Str());
    EXPECT_EQ(1, done["counts"]["units"].Int());
    const Json& factory = BuildingInSlot(done, 1);
    EXPECT_EQ(0, factory["order"].Int());
    EXPECT_EQ(0, factory["counter"].Int());
    EXPECT_EQ(c.UnitKind, factory["shownOrder"].Int());
    Draws draws(7);
    const int x = 300 - draws.Next();
    const int y = 300 - draws.Next();
    const Json& unit = UnitInSlot(done, 1);
    EXPECT_EQ(c.UnitKind, unit["kind"].Int());
    EXPECT_EQ(c.UnitKind, unit["imageNo"].Int());
    EXPECT_EQ(x, unit["x"].Int());
    EXPECT_EQ(y, unit["y"].Int());
    EXPECT_EQ(x + 30, unit["right"].Int());
    EXPECT_EQ(y + 30, unit["bottom"].Int());
    EXPECT_EQ(x, unit["targetX"].Int());
    EXPECT_EQ(y, unit["targetY"].Int());
    EXPECT_EQ(x, unit["oldX"].Int());
    EXPECT_EQ(y, unit["oldY"].Int());
    EXPECT_EQ(0, unit["selected"].Int());
    // The first picture lands one pixel right of and below the unit's square.
    EXPECT_TRUE(UnitDrawnAt(folder.ReadBitmap("w.bmp"), c.UnitKind - 1, x + 1, y + 1));
    // The next tick finds the new unit at its target.
    EXPECT_EQ(x, UnitInSlot(result.Dumps[4], 1)["x"].Int());
    EXPECT_EQ(0, UnitInSlot(result.Dumps[4], 1)["frame"].Int());
}

INSTANTIATE_TEST_SUITE_P(Production, FactoryTest,
                         testing::Values(FactoryCase{"hq", 1, "Arbeitsroboter: ", 150, 100},
                                         FactoryCase{"pan", 2, "Leichter Panzer: ", 200, 170},
                                         FactoryCase{"hub", 3, "Leichter Hubschrauber: ", 250,
                                                     220}),
                         [](const testing::TestParamInfo<FactoryCase>& info) {
                             return std::string(info.param.Keyword);
                         });

// Two tank factories: slot 1 at (300, 300), slot 2 at (400, 300).
Level TwoFactories() {
    return Level(2000, 2000).Add("pan", 1, 300, 300).Add("pan", 2, 400, 300);
}

// Orders that finish in the same tick take unit slots in building order,
// each with its own two draws.
TEST(ProductionTest, CompletionsInOneTickFillSlotsInBuildingOrder) {
    PlayFolder folder(TwoFactories());
    const auto result = RunScript(folder, "seed 11\nstart\nclick 430 330\npress Image3\n"
                                          "click 330 330\npress Image3\ntimer1 100\ndump\n");
    const Json& done = result.Last();
    EXPECT_EQ(2, done["counts"]["units"].Int());
    Draws draws(11);
    const int x1 = 300 - draws.Next();
    const int y1 = 300 - draws.Next();
    const int x2 = 400 - draws.Next();
    const int y2 = 300 - draws.Next();
    EXPECT_EQ(x1, UnitInSlot(done, 1)["x"].Int());
    EXPECT_EQ(y1, UnitInSlot(done, 1)["y"].Int());
    EXPECT_EQ(x2, UnitInSlot(done, 2)["x"].Int());
    EXPECT_EQ(y2, UnitInSlot(done, 2)["y"].Int());
}

struct LabelCase {
    const char* Name;
    int FirstSlot; // bought first, finishes first
    int ShownSlot; // bought ten ticks later; the label shows its progress
    const char* Label;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << "slot " << c.FirstSlot << " first, slot " << c.ShownSlot << " shown";
}

class CompletionLabelTest : public testing::TestWithParam<LabelCase> {};

// A completion empties the label whichever building it showed; a building in
// a later slot writes it again in the same tick, one in an earlier slot not.
TEST_P(CompletionLabelTest, CompletionEmptiesTheLabelOfAnotherBuilding) {
    const LabelCase& c = GetParam();
    const auto clickOn = [](int slot) { return slot == 1 ? "click 330 330\n" : "click 430 330\n"; };
    PlayFolder folder(TwoFactories());
    const auto result = RunScript(folder, std::string("start\n") + clickOn(c.FirstSlot) +
                                              "press Image3\ntimer1 10\n" + clickOn(c.ShownSlot) +
                                              "press Image3\ntimer1 90\ndump\n");
    const Json& dump = result.Last();
    EXPECT_EQ(c.Label, dump["labels"]["Label2"].Str());
    EXPECT_EQ(0, BuildingInSlot(dump, c.FirstSlot)["order"].Int());
    EXPECT_EQ(90, BuildingInSlot(dump, c.ShownSlot)["counter"].Int());
}

INSTANTIATE_TEST_SUITE_P(
    Production, CompletionLabelTest,
    testing::Values(LabelCase{"ShownInLaterSlot", 1, 2, "Leichter Panzer: 90 %"},
                    LabelCase{"ShownInEarlierSlot", 2, 1, ""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.Name); });

// With unit slots 1 to 100 taken, a completion counts the unit, drops the
// order, gives its price back and ends the step: the next factory waits.
TEST(ProductionTest, CompletionWithoutFreeUnitSlotReturnsThePrice) {
    Level level = TwoFactories();
    for (int slot = 1; slot <= 100; ++slot) {
        level.Add("lpan", slot, 600, 600);
    }
    PlayFolder folder(level);
    const auto result = RunScript(folder, "start\nclick 330 330\npress Image3\ntimer1 10\n"
                                          "click 430 330\npress Image3\ndump\ntimer1 90\ndump\n"
                                          "timer1\ndump\n");
    ASSERT_EQ(3u, result.Dumps.size());
    EXPECT_EQ(1600, result.Dumps[0]["energy"].Int());
    EXPECT_EQ(1660, result.Dumps[0]["metal"].Int());
    const Json& dropped = result.Dumps[1];
    EXPECT_EQ(101, dropped["counts"]["units"].Int());
    EXPECT_EQ(1800, dropped["energy"].Int());
    EXPECT_EQ(1830, dropped["metal"].Int());
    EXPECT_EQ("1800", dropped["labels"]["Label4"].Str());
    EXPECT_EQ("1830", dropped["labels"]["Label5"].Str());
    EXPECT_EQ("", dropped["labels"]["Label2"].Str());
    EXPECT_EQ(0, BuildingInSlot(dropped, 1)["order"].Int());
    EXPECT_EQ(0, BuildingInSlot(dropped, 1)["counter"].Int());
    EXPECT_EQ(89, BuildingInSlot(dropped, 2)["counter"].Int());
    EXPECT_EQ(100u, dropped["units"].Size());
    EXPECT_EQ("Leichter Panzer: 90 %", result.Dumps[2]["labels"]["Label2"].Str());
}

struct BuildingCountCase {
    int BuildingCount;
    int Counter;
};

void PrintTo(const BuildingCountCase& c, std::ostream* out) {
    *out << c.BuildingCount << " buildings, counter " << c.Counter;
}

class ProductionScanTest : public testing::TestWithParam<BuildingCountCase> {};

// The step visits BuildingCount mod 256 slots.
TEST_P(ProductionScanTest, ProductionVisitsTheLowEightBitsOfTheCount) {
    const BuildingCountCase& c = GetParam();
    PlayFolder folder(
        Level(2000, 2000).Add("pan", 1, 300, 300).Repeat("en", 2, 500, 500, c.BuildingCount - 1));
    const auto result = RunScript(folder, "start\nclick 330 330\npress Image3\ntimer1 3\ndump\n");
    EXPECT_EQ(c.BuildingCount, result.Last()["counts"]["buildings"].Int());
    EXPECT_EQ(c.Counter, BuildingInSlot(result.Last(), 1)["counter"].Int());
}

INSTANTIATE_TEST_SUITE_P(Production, ProductionScanTest,
                         testing::Values(BuildingCountCase{1, 3}, BuildingCountCase{255, 3},
                                         BuildingCountCase{256, 0}, BuildingCountCase{257, 3}),
                         [](const testing::TestParamInfo<BuildingCountCase>& info) {
                             return "Count" + std::to_string(info.param.BuildingCount);
                         });

} // namespace
} // namespace playtest
