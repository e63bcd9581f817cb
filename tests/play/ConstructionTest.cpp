// Construction and income, through the simulator: what each placement code
// erects and counts, a construction without a free building slot, mines on
// deposits, power plants, and stocks at the top of their range.
#include "PlayFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace playtest {
namespace {

using testsupport::BuildingInSlot;
using testsupport::Json;
using testsupport::UnitInSlot;

struct BuildCase {
    const char* Button;
    int Code;
    int Kind;
    int Sprite;
    int CountRise;
    int EnergyPrice;
    int MetalPrice;
    int EnergyBonus;
};

// How a case reads in the name of its test and in a failure.
void PrintTo(const BuildCase& c, std::ostream* out) {
    *out << c.Button << " places code " << c.Code << ", kind " << c.Kind << ", sprite " << c.Sprite
         << ", count rise " << c.CountRise;
}

class BuildTest : public testing::TestWithParam<BuildCase> {};

// The robot builds in the first 50 ms tick in which it stands within 4
// pixels of its target, at its own position, not at the target.
TEST_P(BuildTest, RobotErectsTheBuildingOfItsCodeWhereItStands) {
    const BuildCase& c = GetParam();
    PlayFolder folder(Level(5000, 5000).Add("arrob", 1, 100, 100));
    const auto result = RunScript(folder, std::string("start\nclick 115 115\npress ") + c.Button +
                                              "\nclick 130 101\ntimer2\ndump\ntimer1 6\ntimer2\n"
                                              "dump\ntimer1\ntimer2\ndump\nsnap world w.bmp\n");
    ASSERT_EQ(3u, result.Dumps.size());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(c.Code, UnitInSlot(result.Dumps[i], 1)["buildOrder"].Int()) << "dump " << i;
        EXPECT_TRUE(BuildingInSlot(result.Dumps[i], 1).IsNull()) << "dump " << i;
    }
    const Json& built = result.Dumps[2];
    const testsupport::PictureFile& picture = SpritePicture(c.Sprite);
    const Json& building = BuildingInSlot(built, 1);
    ASSERT_FALSE(building.IsNull());
    EXPECT_EQ(c.Kind, building["kind"].Int());
    EXPECT_EQ(c.Sprite, building["sprite"].Int());
    EXPECT_EQ(128, building["left"].Int());
    EXPECT_EQ(100, building["top"].Int());
    EXPECT_EQ(128 + picture.Width, building["right"].Int());
    EXPECT_EQ(100 + picture.Height, building["bottom"].Int());
    EXPECT_EQ(c.CountRise, built["counts"]["buildings"].Int());
    const int energy = 5000 - c.EnergyPrice + c.EnergyBonus;
    EXPECT_EQ(energy, built["energy"].Int());
    EXPECT_EQ(std::to_string(energy), built["labels"]["Label4"].Str());
    EXPECT_EQ(5000 - c.MetalPrice, built["metal"].Int());
    EXPECT_EQ(0, UnitInSlot(built, 1)["buildOrder"].Int());
    // Drawn by the full redraw: its far corner, and nothing past it.
    const auto world = folder.ReadBitmap("w.bmp");
    const int right = 128 + picture.Width;
    const int bottom = 100 + picture.Height;
    EXPECT_EQ(picture.Colour, world.Pixel(right - 1, bottom - 1));
    EXPECT_TRUE(GroundOnly(world, {right, 100, right + 5, bottom}));
}

INSTANTIATE_TEST_SUITE_P(Construction, BuildTest,
                         testing::Values(BuildCase{"Image3", 10, 1, 1, 1, 100, 300, 0},
                                         BuildCase{"Image6", 11, 2, 2, 1, 0, 400, 400},
                                         BuildCase{"Image7", 12, 4, 3, 1, 190, 500, 0},
                                         BuildCase{"Image8", 13, 3, 4, 1, 210, 550, 0},
                                         BuildCase{"Image9", 14, 5, 5, 2, 200, 25, 0},
                                         BuildCase{"Image10", 15, 6, 6, 2, 10, 25, 0}),
                         [](const testing::TestParamInfo<BuildCase>& info) {
                             return "Code" + std::to_string(info.param.Code);
                         });

struct FullCase {
    const char* Button;
    int Code;
    int CountAfter;
    int EnergyPrice;
    int MetalPrice;
};

void PrintTo(const FullCase& c, std::ostream* out) {
    *out << c.Button << " places code " << c.Code << ", count after " << c.CountAfter;
}

class NoFreeSlotTest : public testing::TestWithParam<FullCase> {};

// Building slots 1 to 50 taken: the order is gone, its price comes back, and
// the tick ends there: the second robot keeps its order and no income is paid.
TEST_P(NoFreeSlotTest, ConstructionWithoutFreeSlotReturnsThePriceAndEndsTheTick) {
    const FullCase& c = GetParam();
    Level level(5000, 5000);
    for (int slot = 1; slot <= 50; ++slot) {
        level.Add("en", slot, 600, 600);
    }
    level.Add("arrob", 1, 100, 100).Add("arrob", 2, 200, 100);
    PlayFolder folder(level);
    const std::string order = std::string("press ") + c.Button + "\n";
    const auto result =
        RunScript(folder, "start\nclick 115 115\n" + order + "click 101 101\n" + "click 215 115\n" +
                              order + "click 201 101\n" + "timer2\ndump\n");
    const Json& dump = result.Last();
    EXPECT_EQ(c.CountAfter, dump["counts"]["buildings"].Int());
    EXPECT_EQ(5000 - c.EnergyPrice, dump["energy"].Int());
    EXPECT_EQ(5000 - c.MetalPrice, dump["metal"].Int());
    EXPECT_EQ(std::to_string(5000 - c.EnergyPrice), dump["labels"]["Label4"].Str());
    EXPECT_EQ(std::to_string(5000 - c.MetalPrice), dump["labels"]["Label5"].Str());
    EXPECT_EQ(0, UnitInSlot(dump, 1)["buildOrder"].Int());
    EXPECT_EQ(c.Code, UnitInSlot(dump, 2)["buildOrder"].Int());
    EXPECT_EQ(0, BuildingInSlot(dump, 1)["counter"].Int());
}

INSTANTIATE_TEST_SUITE_P(Construction, NoFreeSlotTest,
                         testing::Values(FullCase{"Image3", 10, 50, 100, 300},
                                         FullCase{"Image9", 14, 51, 200, 25}),
                         [](const testing::TestParamInfo<FullCase>& info) {
                             return "Code" + std::to_string(info.param.Code);
                         });

struct MineCase {
    const char* Name;
    Level Start;
    int Ticks; // the first dump comes after this many ticks, the second after one more
    int CounterBefore;
    int CounterAfter;
    int MetalGain; // paid in the one tick between the dumps
};

void PrintTo(const MineCase& c, std::ostream* out) {
    *out << c.Ticks << " ticks count " << c.CounterBefore << ", one more " << c.CounterAfter
         << ", metal gain " << c.MetalGain;
}

class MineTest : public testing::TestWithParam<MineCase> {};

// A mine counts once per tick for every deposit it overlaps; the threshold
// is tested after each single count.
TEST_P(MineTest, MineCountsOncePerOverlappedDeposit) {
    const MineCase& c = GetParam();
    PlayFolder folder(c.Start);
    const auto result =
        RunScript(folder, "start\ntimer2 " + std::to_string(c.Ticks) + "\ndump\ntimer2\ndump\n");
    ASSERT_EQ(2u, result.Dumps.size());
    EXPECT_EQ(c.CounterBefore, BuildingInSlot(result.Dumps[0], 1)["counter"].Int());
    EXPECT_EQ(1000, result.Dumps[0]["metal"].Int());
    EXPECT_EQ(c.CounterAfter, BuildingInSlot(result.Dumps[1], 1)["counter"].Int());
    EXPECT_EQ(1000 + c.MetalGain, result.Dumps[1]["metal"].Int());
    EXPECT_EQ(std::to_string(1000 + c.MetalGain), result.Dumps[1]["labels"]["Label5"].Str());
}

// A 40 × 40 mine at (100, 100) with 40 × 40 deposits.
Level MineWith(int x1, int y1, int x2, int y2, int x3, int y3) {
    return Level(1000, 1000)
        .Add("st", 1, x1, y1)
        .Add("st", 2, x2, y2)
        .Add("st", 3, x3, y3)
        .Add("MELA", 1, 100, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Construction, MineTest,
    testing::Values(MineCase{"OneDeposit", MineWith(80, 80, 500, 500, 600, 600), 49, 49, 0, 30},
                    MineCase{"TwoDeposits", MineWith(80, 80, 120, 120, 600, 600), 24, 48, 0, 30},
                    MineCase{"ThreeDeposits", MineWith(80, 80, 120, 120, 80, 120), 16, 48, 1, 30},
                    MineCase{"TouchingOnly", MineWith(140, 100, 60, 100, 100, 140), 49, 0, 0, 0},
                    MineCase{"UnsetDepositsAtTheOrigin", Level(1000, 1000).Add("MELA", 1, 10, 10),
                             16, 48, 1, 30}),
    [](const testing::TestParamInfo<MineCase>& info) { return std::string(info.param.Name); });

struct PlantCase {
    int Slot;
    int EnergyGain;
};

void PrintTo(const PlantCase& c, std::ostream* out) {
    *out << "slot " << c.Slot << ", energy gain " << c.EnergyGain;
}

class PowerPlantTest : public testing::TestWithParam<PlantCase> {};

// A power plant in slots 1 to 50 pays 30 energy every 50 ticks; above, nothing.
TEST_P(PowerPlantTest, PowerPlantPaysEveryFiftyTicksInTheFirstFiftySlots) {
    const PlantCase& c = GetParam();
    PlayFolder folder(Level(1000, 1000).Add("en", c.Slot, 300, 300));
    const auto result = RunScript(folder, "start\ntimer2 49\ndump\ntimer2\ndump\n");
    ASSERT_EQ(2u, result.Dumps.size());
    EXPECT_EQ(1000, result.Dumps[0]["energy"].Int());
    EXPECT_EQ(1000 + c.EnergyGain, result.Dumps[1]["energy"].Int());
    EXPECT_EQ(std::to_string(1000 + c.EnergyGain), result.Dumps[1]["labels"]["Label4"].Str());
    EXPECT_EQ(0, BuildingInSlot(result.Dumps[1], c.Slot)["counter"].Int());
}

INSTANTIATE_TEST_SUITE_P(Construction, PowerPlantTest,
                         testing::Values(PlantCase{1, 30}, PlantCase{50, 30}, PlantCase{51, 0}),
                         [](const testing::TestParamInfo<PlantCase>& info) {
                             return "Slot" + std::to_string(info.param.Slot);
                         });

// The bonus and the income stop at the largest stock instead of wrapping.
TEST(ConstructionTest, EnergyStopsAtTheTopOfItsRange) {
    PlayFolder folder(Level(2147483500, 5000).Add("arrob", 1, 100, 100));
    const auto result = RunScript(folder, "start\nclick 115 115\npress Image6\nclick 101 101\n"
                                          "timer2\ndump\ntimer2 50\ndump\n");
    ASSERT_EQ(2u, result.Dumps.size());
    for (const Json& dump : result.Dumps) {
        EXPECT_EQ(2147483647, dump["energy"].Int());
        EXPECT_EQ("2147483647", dump["labels"]["Label4"].Str());
    }
    EXPECT_EQ(2, BuildingInSlot(result.Dumps[0], 1)["kind"].Int());
}

} // namespace
} // namespace playtest
