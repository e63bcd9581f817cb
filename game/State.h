// The shared state of one game: the tables of buildings, units, hostiles and
// ore deposits, the counts that bound the scans over them, the view offset and
// the selection flag. Everything is a plain record; an empty slot is all zero.
#pragma once

#include "platform/Bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

namespace game {

constexpr int BuildingSlots = 250;
constexpr int UnitSlots = 200;
constexpr int DepositSlots = 3;
// Only buildings in slots 1 to 50 can be selected and earn income, and only
// units in slots 1 to 100 take orders; new ones go into these slots.
constexpr int ActiveBuildingSlots = 50;
constexpr int ActiveUnitSlots = 100;

// A unit is a square of this many pixels: its picture, its footprint and its
// underlay.
constexpr int UnitSize = 30;

// Left, top, right, bottom of the selection outline last drawn; all zero = none.
struct TMark {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool IsZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
};

struct TBuilding {
    std::uint8_t Kind = 0; // 0 empty, else the building kind 1 to 6
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;      // Left + the sprite's width
    std::int32_t Bottom = 0;     // Top + the sprite's height
    std::uint8_t Sprite = 0;     // picture number 1 to 6; 0 draws nothing
    std::uint8_t Order = 0;      // unit kind in production, 0 none
    std::uint8_t ShownOrder = 0; // unit kind whose progress the progress line shows
    std::uint8_t Counter = 0;    // production percent, or the income count
    TMark Mark;
};

struct TUnit {
    std::uint8_t Kind = 0;    // 0 empty, else the unit kind 1 to 3
    std::uint8_t ImageNo = 0; // unit picture + 1; 0 is not drawn by the full redraw
    std::int32_t TargetX = 0;
    std::int32_t TargetY = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Right = 0;  // always X + 30
    std::int32_t Bottom = 0; // always Y + 30
    std::int32_t OldX = 0;   // where the picture was last drawn and the underlay taken
    std::int32_t OldY = 0;
    // The world pixels under the unit's picture at (OldX, OldY); made when the
    // unit enters the table and kept for the rest of the run.
    std::unique_ptr<platform::Bitmap> Underlay;
    std::uint8_t Selected = 0;
    std::uint8_t HostileTarget = 0;
    TMark Mark;
    std::int32_t BuildOrder = 0; // 0, or the placement code 10 to 15 to erect at the target
    std::int32_t Frame = 0;      // rotor position of a helicopter, 0 or 1
};

struct TDeposit {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// A fixed table numbered from 1. Slots outside 1 to N do not exist: asking
// for one is a programming error and stops the program rather than touch
// memory outside the table.
template <class T, int N> class SlotTable {
public:
    static constexpr int Size = N;

    T& operator[](int slot) { return m_slots.at(Index(slot)); }
    const T& operator[](int slot) const { return m_slots.at(Index(slot)); }

    static bool IsSlot(std::int64_t slot) { return slot >= 1 && slot <= N; }

private:
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot - 1); }
    std::array<T, N> m_slots{};
};

using BuildingTable = SlotTable<TBuilding, BuildingSlots>;
using UnitTable = SlotTable<TUnit, UnitSlots>;
using DepositTable = SlotTable<TDeposit, DepositSlots>;

// How many slots a scan bounded by a count visits: the count, but never
// past the last slot of the table. Counts may grow beyond the table.
constexpr int ScanEnd(std::int64_t count, int tableSize) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, tableSize));
}

// The counts rise without a bound of their own; they stop at the largest
// 32-bit value rather than wrap.
inline void RaiseCount(std::int32_t& count, std::int32_t by = 1) {
    count = count > std::numeric_limits<std::int32_t>::max() - by
                ? std::numeric_limits<std::int32_t>::max()
                : count + by;
}

// Positions wrap around in 32 bits, as the game's integer arithmetic does,
// so that no position a level file or a click can hold makes it undefined.
constexpr std::int32_t AddWrapping(std::int32_t position, std::int32_t by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(position) +
                                     static_cast<std::uint32_t>(by));
}
constexpr std::int32_t SubtractWrapping(std::int32_t position, std::int32_t by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(position) -
                                     static_cast<std::uint32_t>(by));
}

struct GameState {
    BuildingTable Buildings;
    UnitTable Units;
    UnitTable Hostiles; // scanned, never filled
    DepositTable Deposits;
    std::int32_t UnitCount = 0;
    std::int32_t BuildingCount = 0;
    std::int32_t HostileCount = 0;
    std::int32_t ViewX = 0; // pane x of the world's left edge, -207 to 0
    std::int32_t ViewY = 0; // pane y of the world's top edge, -354 to 0
    std::uint8_t UnitSelected = 0;
};

} // namespace game
