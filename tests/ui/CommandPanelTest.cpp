// The command buttons, through the simulator: prices and count limits, what
// a purchase starts, refused and replaced purchases, and the tooltips.
#include "play/PlayFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace playtest {
namespace {

using testsupport::BuildingInSlot;
using testsupport::Json;

struct PriceCase {
    int Code;
    const char* Keyword; // what is clicked to fill the button: a robot or a factory
    const char* Button;
    int EnergyPrice;
    int MetalPrice;
    bool ChargesEnergy;
    int Effect; // the factory's new order, or the pending placement code
};

// How a case reads in the name of its test and in a failure.
void PrintTo(const PriceCase& c, std::ostream* out) {
    *out << "code " << c.Code << " on " << c.Button << " after " << c.Keyword << ", energy "
         << c.EnergyPrice << (c.ChargesEnergy ? "" : " not charged") << ", metal " << c.MetalPrice;
}

bool IsUnitCommand(const PriceCase& c) {
    return c.Code == 1 || c.Code == 20 || c.Code == 30;
}

// Runs one purchase with the given stocks and returns the dump after it.
Json Purchase(const PriceCase& c, int energy, int metal) {
    PlayFolder folder(Level(energy, metal).Add(c.Keyword, 1, 100, 100));
    const auto result =
        RunScript(folder, std::string("start\nclick 115 115\npress ") + c.Button + "\ndump\n");
    return result.Last();
}

class PriceTest : public testing::TestWithParam<PriceCase> {};

// The exact price buys and leaves nothing; one short of either price buys
// nothing. The power plant neither tests nor charges energy.
TEST_P(PriceTest, ExactPriceBuysAndOneShortRefuses) {
    const PriceCase& c = GetParam();
    const auto effect = [&](const Json& dump) {
        return IsUnitCommand(c) ? BuildingInSlot(dump, 1)["order"].Int() : dump["placement"].Int();
    };
    // Energy one short counts only where energy is charged; -1 shows it is not tested.
    const int shortEnergy = c.ChargesEnergy ? c.EnergyPrice - 1 : -1;

    const Json exact = Purchase(c, c.EnergyPrice, c.MetalPrice);
    EXPECT_EQ(0, exact["energy"].Int());
    EXPECT_EQ(0, exact["metal"].Int());
    EXPECT_EQ("0", exact["labels"]["Label4"].Str());
    EXPECT_EQ("0", exact["labels"]["Label5"].Str());
    EXPECT_EQ(c.Effect, effect(exact));
    if (IsUnitCommand(c)) {
        EXPECT_EQ(c.Effect, BuildingInSlot(exact, 1)["shownOrder"].Int());
    } else {
        EXPECT_EQ(c.Effect + 90, exact["cursor"].Int());
    }

    const Json energyShort = Purchase(c, shortEnergy, c.MetalPrice);
    EXPECT_EQ(shortEnergy, energyShort["energy"].Int());
    EXPECT_EQ(c.ChargesEnergy ? c.MetalPrice : 0, energyShort["metal"].Int());
    EXPECT_EQ(c.ChargesEnergy ? 0 : c.Effect, effect(energyShort));

    const Json metalShort = Purchase(c, c.EnergyPrice, c.MetalPrice - 1);
    EXPECT_EQ(c.EnergyPrice, metalShort["energy"].Int());
    EXPECT_EQ(c.MetalPrice - 1, metalShort["metal"].Int());
    EXPECT_EQ(std::to_string(c.MetalPrice - 1), metalShort["labels"]["Label5"].Str());
    EXPECT_EQ(0, effect(metalShort));
}

INSTANTIATE_TEST_SUITE_P(CommandPanel, PriceTest,
                         testing::Values(PriceCase{1, "hq", "Image3", 150, 100, true, 1},
                                         PriceCase{2, "arrob", "Image3", 100, 300, true, 10},
                                         PriceCase{3, "arrob", "Image6", 0, 400, false, 11},
                                         PriceCase{4, "arrob", "Image7", 190, 500, true, 12},
                                         PriceCase{5, "arrob", "Image8", 210, 550, true, 13},
                                         PriceCase{6, "arrob", "Image9", 200, 25, true, 14},
                                         PriceCase{7, "arrob", "Image10", 10, 25, true, 15},
                                         PriceCase{20, "pan", "Image3", 200, 170, true, 2},
                                         PriceCase{30, "hub", "Image3", 250, 220, true, 3}),
                         [](const testing::TestParamInfo<PriceCase>& info) {
                             return "Code" + std::to_string(info.param.Code);
                         });

struct LimitCase {
    const char* Name;
    Level Start;
    bool UnitLimit; // a robot bought at a headquarters, else a headquarters bought by a robot
    int Count;
    int EnergyAfter;
    int Effect; // the order or the placement the purchase starts
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << (c.UnitLimit ? "units " : "buildings ") << c.Count << ", energy after " << c.EnergyAfter
         << ", effect " << c.Effect;
}

class LimitTest : public testing::TestWithParam<LimitCase> {};

// Units are refused from 230 counted units, buildings from 170 counted buildings.
TEST_P(LimitTest, CountLimitIsTestedAtPurchase) {
    const LimitCase& c = GetParam();
    PlayFolder folder(c.Start);
    const auto result = RunScript(folder, "start\nclick 115 115\npress Image3\ndump\n");
    const Json& dump = result.Last();
    EXPECT_EQ(c.Count, dump["counts"][c.UnitLimit ? "units" : "buildings"].Int());
    EXPECT_EQ(c.EnergyAfter, dump["energy"].Int());
    EXPECT_EQ(c.Effect,
              c.UnitLimit ? BuildingInSlot(dump, 1)["order"].Int() : dump["placement"].Int());
}

Level WithUnits(int count) {
    return Level(2000, 2000).Add("hq", 1, 100, 100).Repeat("lpan", 1, 600, 600, count);
}

Level WithBuildings(int count) {
    return Level(2000, 2000).Add("arrob", 1, 100, 100).Repeat("en", 1, 600, 600, count);
}

INSTANTIATE_TEST_SUITE_P(
    CommandPanel, LimitTest,
    testing::Values(LimitCase{"Units229", WithUnits(229), true, 229, 1850, 1},
                    LimitCase{"Units230", WithUnits(230), true, 230, 2000, 0},
                    LimitCase{"Buildings169", WithBuildings(169), false, 169, 1900, 10},
                    LimitCase{"Buildings170", WithBuildings(170), false, 170, 2000, 0}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.Name); });

// Every mouse button buys.
TEST(CommandPanelTest, AnyMouseButtonBuys) {
    for (const char* button : {"left", "right", "middle"}) {
        PlayFolder folder(Level(2000, 2000).Add("pan", 1, 100, 100));
        const auto result = RunScript(folder, std::string("start\nclick 115 115\npress Image3 ") +
                                                  button + "\ndump\n");
        EXPECT_EQ(1800, result.Last()["energy"].Int()) << button;
        EXPECT_EQ(2, BuildingInSlot(result.Last(), 1)["order"].Int()) << button;
    }
}

// An empty button buys nothing.
TEST(CommandPanelTest, EmptyButtonBuysNothing) {
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 100, 100));
    const auto result = RunScript(folder, "start\npress Image3\npress Image10\ndump\n");
    EXPECT_EQ(2000, result.Last()["energy"].Int());
    EXPECT_EQ(2000, result.Last()["metal"].Int());
    EXPECT_EQ(0, result.Last()["placement"].Int());
}

// A factory that is producing takes no second order: nothing is charged and
// the running order goes on.
TEST(CommandPanelTest, UnitPurchaseAtProducingFactoryIsRefused) {
    PlayFolder folder(Level(2000, 2000).Add("pan", 1, 100, 100));
    const auto result = RunScript(folder, "start\nclick 115 115\npress Image3\ntimer1 5\n"
                                          "press Image3\ndump\ntimer1\ndump\n");
    ASSERT_EQ(2u, result.Dumps.size());
    const Json& refused = result.Dumps[0];
    EXPECT_EQ(1800, refused["energy"].Int());
    EXPECT_EQ(1830, refused["metal"].Int());
    EXPECT_EQ("1800", refused["labels"]["Label4"].Str());
    EXPECT_EQ(2, BuildingInSlot(refused, 1)["order"].Int());
    EXPECT_EQ(5, BuildingInSlot(refused, 1)["counter"].Int());
    EXPECT_EQ(6, BuildingInSlot(result.Dumps[1], 1)["counter"].Int());
}

// A purchase refused at a busy factory shows that factory's progress, as a
// purchase there would: here after a placement click cleared it, which keeps
// the factory on the first button.
TEST(CommandPanelTest, RefusedPurchaseAtBusyFactoryShowsItsProgress) {
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 300, 300).Add("pan", 1, 290, 290));
    const auto result = RunScript(folder, "start\nclick 310 310\npress Image3\npress Image10\n"
                                          "click 600 100\ntimer1 3\ndump\npress Image3\n"
                                          "timer1\ndump\n");
    ASSERT_EQ(2u, result.Dumps.size());
    const Json& cleared = result.Dumps[0];
    EXPECT_EQ("", cleared["labels"]["Label2"].Str());
    EXPECT_EQ(0, BuildingInSlot(cleared, 1)["shownOrder"].Int());
    const Json& refused = result.Dumps[1];
    EXPECT_EQ(2, BuildingInSlot(refused, 1)["shownOrder"].Int());
    EXPECT_EQ("Leichter Panzer: 4 %", refused["labels"]["Label2"].Str());
    // Tank 200/170 and wall 10/25 once each; the refused purchase charges nothing.
    EXPECT_EQ(1790, refused["energy"].Int());
    EXPECT_EQ(1805, refused["metal"].Int());
}

struct ReplaceCase {
    const char* Name;
    Level Start;
    const char* First;
    const char* Second;
    int Placement;
    int Energy;
    int Metal;
    const char* EnergyLabel;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
    *out << c.First << " then " << c.Second << ", placement " << c.Placement << ", energy "
         << c.Energy << ", metal " << c.Metal;
}

class ReplaceTest : public testing::TestWithParam<ReplaceCase> {};

// A building bought while another waits for its place replaces it, and the
// replaced one's price comes back; a refused purchase replaces nothing.
TEST_P(ReplaceTest, SecondBuildingPurchaseReplacesThePendingOne) {
    const ReplaceCase& c = GetParam();
    PlayFolder folder(c.Start);
    const auto result = RunScript(folder, std::string("start\nclick 115 115\npress ") + c.First +
                                              "\npress " + c.Second + "\ndump\n");
    const Json& dump = result.Last();
    EXPECT_EQ(c.Placement, dump["placement"].Int());
    EXPECT_EQ(c.Placement + 90, dump["cursor"].Int());
    EXPECT_EQ(c.Energy, dump["energy"].Int());
    EXPECT_EQ(c.Metal, dump["metal"].Int());
    EXPECT_EQ(c.EnergyLabel, dump["labels"]["Label4"].Str());
    EXPECT_EQ(std::to_string(c.Metal), dump["labels"]["Label5"].Str());
}

Level Robot(const std::string& energy, const std::string& metal) {
    return Level(energy, metal).Add("arrob", 1, 100, 100);
}

INSTANTIATE_TEST_SUITE_P(
    CommandPanel, ReplaceTest,
    testing::Values(ReplaceCase{"WallByMine", Robot("2000", "2000"), "Image10", "Image9", 14, 1800,
                                1975, "1800"},
                    // Both power plants are metal only, yet the refund writes the energy label too.
                    ReplaceCase{"PowerPlantByPowerPlant", Robot("+2000", "2000"), "Image6",
                                "Image6", 11, 2000, 1600, "2000"},
                    ReplaceCase{"RefusedHeadquartersKeepsTheMine", Robot("2000", "300"), "Image9",
                                "Image3", 14, 1800, 275, "1800"}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.Name); });

struct TooltipCase {
    const char* Keyword;
    const char* Button;
    const char* Text;
};

void PrintTo(const TooltipCase& c, std::ostream* out) {
    *out << c.Button << " after " << c.Keyword << " shows " << c.Text;
}

class TooltipTest : public testing::TestWithParam<TooltipCase> {};

TEST_P(TooltipTest, HoverShowsNameAndPrice) {
    const TooltipCase& c = GetParam();
    PlayFolder folder(Level(2000, 2000).Add(c.Keyword, 1, 100, 100));
    const auto result =
        RunScript(folder, std::string("start\nclick 115 115\nhover ") + c.Button + "\ndump\n");
    EXPECT_EQ(c.Text, result.Last()["labels"]["Label3"].Str());
}

INSTANTIATE_TEST_SUITE_P(
    CommandPanel, TooltipTest,
    testing::Values(TooltipCase{"hq", "Image3", "Arbeitsroboter (Energie:150 Metall:100)"},
                    TooltipCase{"arrob", "Image3", "Hauptquartier(Energie:100 Metall:300)"},
                    TooltipCase{"arrob", "Image6", "Kraftwerk(Metall:400)"},
                    TooltipCase{"arrob", "Image7", "Panzerwerk(Energie:190 Metall:500)"},
                    TooltipCase{"arrob", "Image8", "Hubschrauberwerk(Energie:210 Metall:550)"},
                    TooltipCase{"arrob", "Image9", "Bergwerk(Energie:200 Metall:25)"},
                    TooltipCase{"arrob", "Image10", "Mauer(Energie:10 Metall:25)"},
                    TooltipCase{"pan", "Image3", "Leichter Panzer(Energie:200 Metall:170)"},
                    TooltipCase{"hub", "Image3", "Leichter Hubschrauber(Energie:250 Metall:220)"}),
    [](const testing::TestParamInfo<TooltipCase>& info) {
        return std::string(info.param.Keyword) + info.param.Button;
    });

// The tooltip goes when the mouse moves over an empty button, the panel or
// the band behind the buttons.
TEST(CommandPanelTest, TooltipClearsOverEmptyButtonPanelAndBand) {
    PlayFolder folder(Level(2000, 2000).Add("pan", 1, 100, 100));
    const auto result = RunScript(folder, "start\nclick 115 115\nhover Image3\ndump\n"
                                          "hover Image6\ndump\nhover Image3\nhover Panel1\ndump\n"
                                          "hover Image3\nhover Shape1\ndump\n");
    ASSERT_EQ(4u, result.Dumps.size());
    EXPECT_EQ("Leichter Panzer(Energie:200 Metall:170)", result.Dumps[0]["labels"]["Label3"].Str());
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ("", result.Dumps[i]["labels"]["Label3"].Str()) << "dump " << i;
    }
}

} // namespace
} // namespace playtest
