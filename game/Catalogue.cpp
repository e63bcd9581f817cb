/*
 * Holds the constant building, unit and command tables and finds a row by kind or code, giving
 * null when no row matches. The tables join by number: a command row carries a unit kind or a
 * placement code, and the building row with that placement code leads back to the price through
 * its CommandCode. A code changed in one table must change in the others too.
 */
#include "game/Catalogue.h"

#include "platform/Message.h"

#include <array>

namespace game {

namespace {

// Each name and tooltip is a catalogue id: the words shown are looked up.
using platform::TextId;

// The tank factory and the helicopter factory swap places: kind 3 is the
// helicopter factory, yet its sprite, button, command and placement come
// after the tank factory's.
constexpr std::array<BuildingInfo, 6> Buildings{{
    {Headquarters, TextId("Hauptquartier"), "hq", 1, 1, 2, 10, 100},
    {PowerPlant, TextId("Kraftwerk"), "en", 2, 2, 3, 11, 101},
    {HelicopterFactory, TextId("Hubschrauberwerk"), "hub", 4, 4, 5, 13, 103},
    {TankFactory, TextId("Panzerwerk"), "pan", 3, 3, 4, 12, 102},
    {Mine, TextId("Bergwerk"), "MELA", 5, 5, 6, 14, 104},
    {Wall, "", "", 6, 6, 7, 15, 105},
}};

constexpr std::array<UnitInfo, 3> Units{{
    {WorkerRobot, TextId("Arbeitsroboter"), TextId("Arbeitsroboter: "), "arrob", 4, 1,
     Headquarters},
    {LightTank, TextId("Leichter Panzer"), TextId("Leichter Panzer: "), "lpan", 5, 20, TankFactory},
    {LightHelicopter, TextId("Leichter Hubschrauber"), TextId("Leichter Hubschrauber: "), "lheli",
     8, 30, HelicopterFactory},
}};

// Each price stands twice, as the numbers a refund reads and inside the tooltip id, so both need
// the same edit.
constexpr std::array<CommandInfo, 9> Commands{{
    {1, {150, 100}, true, TextId("Arbeitsroboter (Energie:150 Metall:100)"), WorkerRobot, 0},
    {2, {100, 300}, true, TextId("Hauptquartier(Energie:100 Metall:300)"), std::nullopt, 10},
    {3, {0, 400}, false, TextId("Kraftwerk(Metall:400)"), std::nullopt, 11},
    {4, {190, 500}, true, TextId("Panzerwerk(Energie:190 Metall:500)"), std::nullopt, 12},
    {5, {210, 550}, true, TextId("Hubschrauberwerk(Energie:210 Metall:550)"), std::nullopt, 13},
    {6, {200, 25}, true, TextId("Bergwerk(Energie:200 Metall:25)"), std::nullopt, 14},
    {7, {10, 25}, true, TextId("Mauer(Energie:10 Metall:25)"), std::nullopt, 15},
    {20, {200, 170}, true, TextId("Leichter Panzer(Energie:200 Metall:170)"), LightTank, 0},
    {30,
     {250, 220},
     true,
     TextId("Leichter Hubschrauber(Energie:250 Metall:220)"),
     LightHelicopter,
     0},
}};

template <class Table, class Key, class Field>
const typename Table::value_type* FindBy(const Table& table, Key key, Field field) {
    for (const auto& entry : table) {
        // Comparing as int lets enum kinds and plain codes share one search, and a key such as 300
        // matches nothing instead of being cut to a byte.
        if (static_cast<int>(entry.*field) == key) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

const BuildingInfo* FindBuilding(int kind) {
    return FindBy(Buildings, kind, &BuildingInfo::Kind);
}

const UnitInfo* FindUnit(int kind) {
    return FindBy(Units, kind, &UnitInfo::Kind);
}

const CommandInfo* FindCommand(int code) {
    return FindBy(Commands, code, &CommandInfo::Code);
}

// A unit without a build order holds 0, which matches no row; that null keeps it out of
// construction.
const BuildingInfo* FindPlacement(int code) {
    return FindBy(Buildings, code, &BuildingInfo::PlacementCode);
}

int UnitStep(int kind) {
    // Both kinds have a row, so the lookup cannot give null here: the tank yields 5, the
    // helicopter 8.
    if (kind == LightTank || kind == LightHelicopter) {
        return FindUnit(kind)->Step;
    }
    return 4;
}

} // namespace game
