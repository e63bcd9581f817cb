// The game's vocabulary: building and unit kinds with their codes, pictures,
// prices and texts, the command codes of the command buttons and the
// placement codes of pending constructions. All constant.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Building kinds as stored in TBuilding::Kind.
enum BuildingKind : std::uint8_t {
    Headquarters = 1,
    PowerPlant = 2,
    HelicopterFactory = 3,
    TankFactory = 4,
    Mine = 5,
    Wall = 6,
};

// Unit kinds as stored in TUnit::Kind and TBuilding::Order.
enum UnitKind : std::uint8_t {
    WorkerRobot = 1,
    LightTank = 2,
    LightHelicopter = 3,
};

struct Price {
    std::int32_t Energy = 0; // 0 also for a price that is neither tested nor charged
    std::int32_t Metal = 0;
};

struct BuildingInfo {
    BuildingKind Kind;
    std::string_view Name;    // Label1 text; empty for the wall
    std::string_view Keyword; // level file keyword; empty for the wall
    std::uint8_t Sprite;      // index into the building sprites
    std::uint8_t Icon;        // index into the button icons
    int CommandCode;
    int PlacementCode;
    int CursorId;
};

struct UnitInfo {
    UnitKind Kind;
    std::string_view Name;           // Label1 text
    std::string_view ProgressPrefix; // Label2 text before the percent
    std::string_view Keyword;        // level file keyword
    int Step;                        // pixels per tick on each axis, and the move grid
    int CommandCode;
    BuildingKind MadeBy;
};

// What a command button buys.
struct CommandInfo {
    int Code;
    Price Cost;
    bool ChargesEnergy; // the power plant's price is metal only
    std::string_view Tooltip;
    // For a unit command: the unit kind; for a building command: the placement code.
    std::optional<UnitKind> Unit;
    int PlacementCode; // 0 for unit commands
};

const BuildingInfo* FindBuilding(int kind);
const UnitInfo* FindUnit(int kind);
const CommandInfo* FindCommand(int code);
// The building a pending placement code (10 to 15) erects.
const BuildingInfo* FindPlacement(int code);

// The step of a unit kind; any kind but the tank and the helicopter steps 4.
int UnitStep(int kind);

// Unit purchases are refused from this many counted units, building
// purchases from this many counted buildings.
constexpr std::int32_t UnitPurchaseLimit = 230;
constexpr std::int32_t BuildingPurchaseLimit = 170;

// Income: a power plant or a mine pays this much each time its count reaches the threshold.
constexpr int IncomeThreshold = 50;
constexpr std::int32_t IncomePayment = 30;
// A power plant pays this much energy once when it is erected.
constexpr std::int32_t PowerPlantBonus = 400;

// The level file's keyword for an ore deposit.
constexpr std::string_view DepositKeyword = "st";

// The stocks' value before a level sets them.
constexpr std::int32_t DesignStock = 2000;

} // namespace game
