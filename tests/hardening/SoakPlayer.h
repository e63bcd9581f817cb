// Plays a seeded random game in this process and checks the game's
// invariants after every event: unit extents, the view's range, counts that
// never fall, the table slots beyond the ones the game fills left as the
// level set them, stock labels that show the stocks, and no negative stock.
#pragma once

#include "HardeningSupport.h"
#include "game/State.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace hardening {

// What the game must never change in a unit beyond slot 100: all but its
// selection and its mark, which a Shift click may set.
struct FixedUnit {
    std::uint8_t Kind, ImageNo, HostileTarget;
    std::int32_t X, Y, Right, Bottom, TargetX, TargetY, OldX, OldY, BuildOrder, Frame;
    bool operator==(const FixedUnit&) const = default;
};

class SoakPlayer {
public:
    SoakPlayer(const std::string& levelText, std::uint32_t seed);

    // Plays random events until `run` commands add up to virtualMs of game
    // time. False at the first event after which an invariant fails.
    bool Play(std::int64_t virtualMs);

    play::Game& GetGame() { return m_game.GetGame(); }

    // What went wrong, with the events that led there as a simulator script.
    const std::string& Failure() const { return m_failure; }
    std::string Summary() const;

private:
    std::string NextEvent();
    std::string Click();
    std::string PanePoint();
    std::string ObjectPoint();
    std::string RunOrTicks();
    std::string Key();
    int Pick(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // Returns the first broken invariant, or an empty text.
    std::string Check();
    std::string CheckUnits() const;
    std::string CheckReservedSlots() const;
    std::string CheckStocks();
    std::string CheckCounts();
    std::string CheckPresentation();
    void ReportFailure(const std::string& what);

    InProcessGame m_game;
    std::uint32_t m_seed;
    std::mt19937 m_rng;
    std::vector<game::TBuilding> m_buildingsAtStart; // slots 51 to 250
    std::vector<FixedUnit> m_unitsAtStart;           // slots 101 to 200
    std::int32_t m_unitCount = 0;
    std::int32_t m_buildingCount = 0;
    std::int32_t m_hostileCount = 0;
    std::int64_t m_virtualMs = 0;
    std::int64_t m_events = 0;
    std::vector<std::string> m_script; // every event so far, as script lines
    std::string m_levelText;
    std::string m_failure;
};

} // namespace hardening
