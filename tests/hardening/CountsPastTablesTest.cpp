// Counts that grow past their tables, through the simulator: productions
// into a full unit table, many factories finishing past the purchase limit,
// and constructions that count twice or fail once the building table is
// full. Afterwards the game plays on with every kind of input, and nothing
// may be read or written outside a table: no error, no slot past 100 units
// or 50 buildings filled, every unit still 30 pixels square.
#include "HardeningSupport.h"

#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace hardening {
namespace {

using testsupport::Json;

constexpr int Plenty = 1000000;

class LevelBuilder {
public:
    LevelBuilder() : m_lines{std::to_string(Plenty), std::to_string(Plenty)} {}
    void Add(const std::string& keyword, int slot, int x, int y) {
        m_lines.insert(m_lines.end(),
                       {keyword, std::to_string(slot), std::to_string(x), std::to_string(y)});
    }
    std::string Text() const { return testsupport::LevelText(m_lines); }

private:
    std::vector<std::string> m_lines;
};

// Robots in slots 1 to `count` on a grid in the pane's top part, clear of each other.
struct RobotGrid {
    static int X(int slot) { return 5 + 39 * ((slot - 1) % 20); }
    static int Y(int slot) { return 5 + 50 * ((slot - 1) / 20); }
    static void Fill(LevelBuilder& level, int count) {
        for (int slot = 1; slot <= count; ++slot) {
            level.Add("arrob", slot, X(slot), Y(slot));
        }
    }
};

// Factories in slots 1 to `count`, twelve to a row below the robots.
struct FactoryGrid {
    static int X(int slot) { return 5 + 65 * ((slot - 1) % 12); }
    static int Y(int slot) { return 250 + 65 * ((slot - 1) / 12); }
    static void Fill(LevelBuilder& level, int count) {
        const char* kinds[] = {"hq", "pan", "hub"};
        for (int slot = 1; slot <= count; ++slot) {
            level.Add(kinds[slot % 3], slot, X(slot), Y(slot));
        }
    }
    // Selects the factory and orders its unit.
    static std::string Order(int slot) {
        return "click " + std::to_string(X(slot) + 15) + " " + std::to_string(Y(slot) + 15) +
               "\npress Image3\n";
    }
};

// After the counts have grown: clicks with every button and Shift over the
// whole pane and beyond it, every command button, scrolling, full redraws and
// all the timers.
std::string PlayOn() {
    std::ostringstream script;
    script << "key F5\n";
    for (int y = -20; y < 500; y += 60) {
        for (int x = -20; x < 840; x += 60) {
            script << "click " << x << ' ' << y << "\nclick " << x + 7 << ' ' << y + 7
                   << " left shift\npress Image3\npress Image10 right\nclick " << x << ' ' << y
                   << " right\nclick " << x << ' ' << y << " middle shift\nmove " << x << ' ' << y
                   << '\n';
        }
        script << "timer1 5\ntimer2 5\nkey F5\n";
    }
    for (const char* button : {"Image3", "Image6", "Image7", "Image8", "Image9", "Image10"}) {
        script << "hover " << button << "\npress " << button << "\npress " << button
               << " middle\nclick 400 200\n";
    }
    script << "hover Panel1\nhover Shape1\nkey Down\nkey Down\nkey Right\nkey Right\nkey F5\n"
              "run 30000\nkey Up\nkey Left\nkey F5\npaint\nanimate 10\nbackdrop\ntimer1 300\n"
              "timer2 300\nkey F5\ndump\n";
    return script.str();
}

struct CountCase {
    const char* Name;
    std::string Level;
    std::string Push; // the script part that raises the counts, ending in a dump
    int MinUnitCount;
    int MinBuildingCount;
};

CountCase ProductionIntoFullSlots() {
    LevelBuilder level;
    RobotGrid::Fill(level, 100);
    FactoryGrid::Fill(level, 3);
    std::string push;
    // Each round orders at three factories; each completion finds no slot,
    // counts, returns the price and ends that tick's step.
    for (int round = 0; round < 35; ++round) {
        push +=
            FactoryGrid::Order(1) + FactoryGrid::Order(2) + FactoryGrid::Order(3) + "timer1 110\n";
    }
    return {"ProductionIntoFullUnitSlots", level.Text(), push + "dump\n", 205, 3};
}

CountCase ManyFactoriesPastThePurchaseLimit() {
    LevelBuilder level;
    RobotGrid::Fill(level, 90);
    // Repeated entries count again: UnitCount starts at 229, one below the limit.
    for (int i = 0; i < 139; ++i) {
        level.Add("arrob", 1, RobotGrid::X(1), RobotGrid::Y(1));
    }
    FactoryGrid::Fill(level, 36);
    std::string push;
    for (int slot = 1; slot <= 36; ++slot) {
        push += FactoryGrid::Order(slot);
    }
    // Ten completions fill slots 91 to 100, the other 26 find none; then a
    // purchase at the limit is refused.
    push += "timer1 150\n" + FactoryGrid::Order(1) + "timer1 150\n";
    return {"ManyFactoriesPastThePurchaseLimit", level.Text(), push + "dump\n", 265, 36};
}

CountCase ConstructionsPastTheBuildingTable() {
    LevelBuilder level;
    RobotGrid::Fill(level, 100);
    // Forty buildings out of the pane's reach, counted up to 169, one below the limit.
    for (int slot = 1; slot <= 40; ++slot) {
        level.Add("en", slot, 50 * ((slot - 1) % 20), 600 + 60 * ((slot - 1) / 20));
    }
    for (int i = 0; i < 129; ++i) {
        level.Add("en", 1, 0, 600);
    }
    // Every robot gets a building to put up where it stands: walls and mines
    // count twice when they find a slot, every failed one but the
    // headquarters counts once.
    const char* buttons[] = {"Image10", "Image9", "Image10", "Image6", "Image9", "Image3"};
    std::string push;
    for (int slot = 1; slot <= 100; ++slot) {
        const int x = RobotGrid::X(slot);
        const int y = RobotGrid::Y(slot);
        push += "click " + std::to_string(x + 15) + " " + std::to_string(y + 15) + "\npress " +
                buttons[slot % 6] + "\nclick " + std::to_string(x + 2) + " " +
                std::to_string(y + 2) + "\n";
    }
    push += "timer2 200\n";
    return {"ConstructionsPastTheBuildingTable", level.Text(), push + "dump\n", 100, 251};
}

class CountsPastTablesTest : public testing::TestWithParam<CountCase (*)()> {};

std::string TableBreach(const Json& dump) {
    for (const Json& unit : dump["units"].Items()) {
        const std::int64_t slot = unit["slot"].Int();
        if (slot > 100) {
            return "unit slot " + std::to_string(slot) + " filled";
        }
        if (unit["right"].Int() != unit["x"].Int() + 30 ||
            unit["bottom"].Int() != unit["y"].Int() + 30) {
            return "unit slot " + std::to_string(slot) + " is no longer 30 pixels square";
        }
    }
    for (const Json& building : dump["buildings"].Items()) {
        if (building["slot"].Int() > 50) {
            return "building slot " + std::to_string(building["slot"].Int()) + " filled";
        }
    }
    return {};
}

TEST_P(CountsPastTablesTest, PlaysOnWithoutLeavingATable) {
    const CountCase c = GetParam()();
    testsupport::SimFolder folder;
    folder.Write("lev1.dat", c.Level);
    const testsupport::SimResult result = folder.Run("start\n" + c.Push + PlayOn());
    ASSERT_EQ(0, result.ExitCode) << c.Name << ": " << result.Err;
    ASSERT_EQ(2u, result.Dumps.size()) << c.Name;
    const Json& pushed = result.Dumps[0];
    EXPECT_LE(c.MinUnitCount, pushed["counts"]["units"].Int()) << c.Name;
    EXPECT_LE(c.MinBuildingCount, pushed["counts"]["buildings"].Int()) << c.Name;
    for (const Json& dump : result.Dumps) {
        EXPECT_EQ(std::vector<std::string>{}, StringList(dump["errors"])) << c.Name;
        EXPECT_EQ("", TableBreach(dump)) << c.Name;
    }
    EXPECT_LE(pushed["counts"]["units"].Int(), result.Last()["counts"]["units"].Int()) << c.Name;
    EXPECT_LE(pushed["counts"]["buildings"].Int(), result.Last()["counts"]["buildings"].Int())
        << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, CountsPastTablesTest,
                         testing::Values(&ProductionIntoFullSlots,
                                         &ManyFactoriesPastThePurchaseLimit,
                                         &ConstructionsPastTheBuildingTable),
                         [](const testing::TestParamInfo<CountCase (*)()>& info) {
                             return std::string(info.param().Name);
                         });

} // namespace
} // namespace hardening
