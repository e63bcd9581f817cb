#include "play/LevelLoader.h"

#include "game/Catalogue.h"
#include "platform/Convert.h"
#include "platform/Error.h"
#include "play/BuildingSlot.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace play {

namespace {

using game::FindBuilding;
using game::FindUnit;
using game::RaiseCount;
using game::TUnit;

enum class EntryType { Deposit, Building, Unit };

struct EntryKeyword {
    EntryType Type;
    int Kind; // building or unit kind; 0 for a deposit
};

// The keywords in the order a line is compared with them.
constexpr std::array<EntryKeyword, 9> KeywordOrder{{
    {EntryType::Deposit, 0},
    {EntryType::Building, game::Headquarters},
    {EntryType::Building, game::Mine},
    {EntryType::Building, game::PowerPlant},
    {EntryType::Building, game::HelicopterFactory},
    {EntryType::Building, game::TankFactory},
    {EntryType::Unit, game::WorkerRobot},
    {EntryType::Unit, game::LightTank},
    {EntryType::Unit, game::LightHelicopter},
}};

std::string_view KeywordText(const EntryKeyword& keyword) {
    switch (keyword.Type) {
    case EntryType::Deposit:
        return game::DepositKeyword;
    case EntryType::Building:
        return FindBuilding(keyword.Kind)->Keyword;
    case EntryType::Unit:
        return FindUnit(keyword.Kind)->Keyword;
    }
    return {};
}

// The keyword a line is, compared with its letter case and without trimming.
const EntryKeyword* MatchKeyword(const std::string& line) {
    for (const EntryKeyword& keyword : KeywordOrder) {
        if (line == KeywordText(keyword)) {
            return &keyword;
        }
    }
    return nullptr;
}

std::int32_t LineValue(const platform::LineReader& lines, int index) {
    return platform::StrToInt(lines.Line(index));
}

// A slot number outside its table stops the loading like a malformed number,
// so that nothing is ever written outside a table.
void CheckSlot(const platform::LineReader& lines, int index, std::int32_t slot, int tableSize) {
    if (slot < 1 || slot > tableSize) {
        throw platform::Error(
            platform::Tr("'%s' ist keine gültige Platznummer", {lines.Line(index)}));
    }
}

// "st": x, y and then the slot are converted; the deposit is drawn at once.
void ReadDeposit(Game& game, int i) {
    const platform::LineReader& lines = *game.Ui.Memo1;
    const std::int32_t x = LineValue(lines, i + 2);
    const std::int32_t y = LineValue(lines, i + 3);
    const std::int32_t slot = LineValue(lines, i + 1);
    CheckSlot(lines, i + 1, slot, game::DepositSlots);
    game.Map.DrawSprite(game.Assets.OreSprite, x, y);
    game.State.Deposits[slot] = game::TDeposit{x, y};
}

// A building or unit entry at line i: its slot, converted and checked first,
// then its x and y.
struct SlotEntry {
    std::int32_t Slot;
    std::int32_t X;
    std::int32_t Y;
};

SlotEntry ReadSlotEntry(const platform::LineReader& lines, int i, int tableSize) {
    const std::int32_t slot = LineValue(lines, i + 1);
    CheckSlot(lines, i + 1, slot, tableSize);
    const std::int32_t x = LineValue(lines, i + 2);
    const std::int32_t y = LineValue(lines, i + 3);
    return SlotEntry{slot, x, y};
}

void ReadBuilding(Game& game, int i, int kind) {
    const SlotEntry entry = ReadSlotEntry(*game.Ui.Memo1, i, game::BuildingSlots);
    SetBuilding(game, entry.X, entry.Y, FindBuilding(kind)->Sprite, entry.Slot,
                static_cast<std::uint8_t>(kind));
    RaiseCount(game.State.BuildingCount);
}

// A unit is not drawn here; its underlay takes the world as it is now: the
// ground and the deposits read so far.
void ReadUnit(Game& game, int i, int kind) {
    const SlotEntry entry = ReadSlotEntry(*game.Ui.Memo1, i, game::UnitSlots);
    TUnit& unit = game.State.Units[entry.Slot];
    unit.Kind = static_cast<std::uint8_t>(kind);
    unit.ImageNo = static_cast<std::uint8_t>(kind);
    unit.X = unit.OldX = unit.TargetX = entry.X;
    unit.Y = unit.OldY = unit.TargetY = entry.Y;
    unit.Right = game::AddWrapping(entry.X, game::UnitSize);
    unit.Bottom = game::AddWrapping(entry.Y, game::UnitSize);
    RaiseCount(game.State.UnitCount);
    // A new underlay even for a slot read before: what lies outside the world stays white.
    unit.Underlay = std::make_unique<platform::Bitmap>(game::UnitSize, game::UnitSize);
    game.Map.CaptureUnit(unit);
}

// Examines line i; returns the number of the next line to examine.
int ReadEntry(Game& game, int i) {
    const EntryKeyword* keyword = MatchKeyword(game.Ui.Memo1->Line(i));
    if (keyword == nullptr) {
        return i + 1;
    }
    switch (keyword->Type) {
    case EntryType::Deposit:
        ReadDeposit(game, i);
        break;
    case EntryType::Building:
        ReadBuilding(game, i, keyword->Kind);
        break;
    case EntryType::Unit:
        ReadUnit(game, i, keyword->Kind);
        break;
    }
    return i + 4;
}

} // namespace

void LoadLevel(Game& game) {
    platform::LineReader& lines = *game.Ui.Memo1;
    lines.SetText(game.Data.Read(LevelFileName, MaxLevelFileBytes));
    // The labels show the lines as written, not the converted values.
    game.Ui.Image4->Tag = LineValue(lines, 0);
    game.Ui.Label4->SetCaption(lines.Line(0));
    game.Ui.Image5->Tag = LineValue(lines, 1);
    game.Ui.Label5->SetCaption(lines.Line(1));
    // Line 2 is examined whatever the file's length; after that only lines
    // before the last one, so a keyword on the last line is never read.
    const int lineCount = lines.Count();
    int i = 2;
    do {
        i = ReadEntry(game, i);
    } while (i < lineCount - 1);
}

} // namespace play
