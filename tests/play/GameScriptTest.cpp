// Ten minutes of one game on the shipped level, through the simulator: two
// worker robots build a power plant, a mine on ore and two factories, the
// headquarters and the factories make a robot, a tank and a helicopter, and
// all three are sent across the map. The stocks at the end are the level's
// stocks less every price plus every payment, counted by hand below.
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testsupport::BuildingInSlot;
using testsupport::Json;
using testsupport::SimFolder;
using testsupport::UnitInSlot;

// The shipped level: 1500 energy and metal, ore at (330, 230), a
// headquarters at (60, 60) and worker robots at (150, 62) and (150, 104).
// Every click below is a pane point; the view stays at (0, 0), so it is
// also the world point.
const std::string Opening = R"(seed 3
start
# t = 0: robot 1 builds a power plant where it stands, robot 2 a mine on the ore.
click 165 77
press Image6
click 150 62
click 165 119
press Image9
click 334 232
run 100
dump
# t = 100: robot 1 walks down 120 pixels and builds a tank factory at t = 3000.
click 165 77
press Image7
click 150 182
run 3000
# t = 3100: robot 1 stands on the tank factory; 100 pixels right, a helicopter factory.
click 165 197
press Image8
click 250 182
run 1350
dump
run 50
dump
run 1100
dump
# t = 5600: robot 1 leaves the factories.
click 265 197
click 600 400 right
run 54400
# t = 60000: a robot, a tank and a helicopter, all finished at t = 70000.
click 90 90
press Image3
click 170 215
press Image3
click 285 222
press Image3
run 10000
dump
)";

// t = 70000 to the end of the tenth minute.
const std::string Ending = R"(run 530000
dump
)";

// A point inside the unit's square, for the click that selects it.
std::string ClickOn(const Json& unit) {
    return std::to_string(unit["x"].Int() + 15) + " " + std::to_string(unit["y"].Int() + 15);
}

bool Contains(const Json& building, int x, int y) {
    return building["left"].Int() < x && x < building["right"].Int() && building["top"].Int() < y &&
           y < building["bottom"].Int();
}

struct MoveOrder {
    int Slot;
    int Kind;
    int TargetX;
    int TargetY;
    int Step;
};

// The new units in slots 3, 4 and 5 and where each is sent.
const std::vector<MoveOrder> Orders{
    {3, 1, 500, 500, 4},
    {4, 2, 600, 300, 5},
    {5, 3, 800, 600, 8},
};

TEST(GameScriptTest, TenMinutesOfPlayAddUpToTheExpectedStocks) {
    SimFolder folder;
    const auto opening = folder.Run(Opening);
    ASSERT_EQ(0, opening.ExitCode) << opening.Err;
    ASSERT_EQ(5u, opening.Dumps.size());

    // t = 100: the level is the one the script was written for, and the
    // power plant stood from the first 50 ms tick on.
    const Json& start = opening.Dumps[0];
    ASSERT_EQ(150, UnitInSlot(start, 1)["x"].Int());
    ASSERT_EQ(62, UnitInSlot(start, 1)["y"].Int());
    ASSERT_EQ((std::vector<std::int64_t>{330, 230}), start["deposits"][0].Ints());
    ASSERT_EQ(60, BuildingInSlot(start, 1)["left"].Int());
    const Json& plant = BuildingInSlot(start, 2);
    EXPECT_EQ(2, plant["kind"].Int());
    EXPECT_EQ(150, plant["left"].Int());
    EXPECT_EQ(62, plant["top"].Int());
    EXPECT_EQ(2, plant["counter"].Int());
    EXPECT_EQ(1500 - 200 + 400, start["energy"].Int());

    // The mine goes up in the 50 ms tick at t = 4500, the 90th, at robot 2's
    // position then, over the ore at (330, 230).
    EXPECT_TRUE(BuildingInSlot(opening.Dumps[1], 4).IsNull());
    const Json& mine = BuildingInSlot(opening.Dumps[2], 4);
    EXPECT_EQ(5, mine["kind"].Int());
    EXPECT_EQ(330, mine["left"].Int());
    EXPECT_EQ(232, mine["top"].Int());
    EXPECT_EQ(1, mine["counter"].Int());

    const Json& factories = opening.Dumps[3];
    const Json& tankFactory = BuildingInSlot(factories, 3);
    const Json& helicopterFactory = BuildingInSlot(factories, 5);
    EXPECT_EQ(4, tankFactory["kind"].Int());
    EXPECT_EQ(3, helicopterFactory["kind"].Int());
    EXPECT_TRUE(Contains(tankFactory, 170, 215));
    EXPECT_TRUE(Contains(helicopterFactory, 285, 222));
    EXPECT_TRUE(Contains(BuildingInSlot(factories, 1), 90, 90));

    // t = 70000: the three new units, sent across the map for the rest of the game.
    const Json& produced = opening.Dumps[4];
    EXPECT_EQ(5, produced["counts"]["units"].Int());
    std::string moves;
    for (const MoveOrder& order : Orders) {
        const Json& unit = UnitInSlot(produced, order.Slot);
        ASSERT_EQ(order.Kind, unit["kind"].Int()) << "slot " << order.Slot;
        moves += "click " + ClickOn(unit) + "\nclick " + std::to_string(order.TargetX) + " " +
                 std::to_string(order.TargetY) + " right\n";
    }
    const auto game = folder.Run(Opening + moves + Ending);
    ASSERT_EQ(0, game.ExitCode) << game.Err;
    ASSERT_EQ(6u, game.Dumps.size());
    const Json& end = game.Last();
    for (const MoveOrder& order : Orders) {
        const Json& unit = UnitInSlot(end, order.Slot);
        EXPECT_EQ(order.TargetX, unit["targetX"].Int()) << "slot " << order.Slot;
        EXPECT_LT(std::abs(order.TargetX - unit["x"].Int()), order.Step) << "slot " << order.Slot;
        EXPECT_LT(std::abs(order.TargetY - unit["y"].Int()), order.Step) << "slot " << order.Slot;
    }

    // 600000 ms are 12000 ticks of 50 ms. The power plant counted in every
    // one of them (ticks 1 to 12000): 240 payments, its count back at 0.
    // The mine counted in ticks 90 to 12000, 11911 counts: 238 payments, 11 over.
    EXPECT_EQ(0, BuildingInSlot(end, 2)["counter"].Int());
    EXPECT_EQ(11, BuildingInSlot(end, 4)["counter"].Int());
    const int energy = 1500                  // the level
                       - 200 - 190 - 210     // mine, tank factory, helicopter factory
                       + 400                 // the power plant's bonus
                       - 150 - 200 - 250     // robot, tank, helicopter
                       + 240 * 30;           // the power plant's income
    const int metal = 1500                   // the level
                      - 400 - 25 - 500 - 550 // power plant, mine, the two factories
                      - 100 - 170 - 220      // robot, tank, helicopter
                      + 238 * 30;            // the mine's income
    EXPECT_EQ(energy, end["energy"].Int());
    EXPECT_EQ(metal, end["metal"].Int());
    EXPECT_EQ(std::to_string(energy), end["labels"]["Label4"].Str());
    EXPECT_EQ(std::to_string(metal), end["labels"]["Label5"].Str());
    EXPECT_EQ(1 + 1 + 1 + 2 + 1, end["counts"]["buildings"].Int());
    EXPECT_TRUE(end["errors"].Items().empty());
}

} // namespace
