/*
 * Builds level texts for the benchmarks and runs a game on them in a throwaway folder. A level
 * text is put together in memory by LevelLines; the constructor copies the data files, writes the
 * text over lev1.dat and only then starts the game, which needs the files in its working
 * directory. SetMovingUnits later changes the running game's state directly and can be repeated on
 * one shared game with different counts.
 */
#include "bench/FixtureGame.h"

#include "game/Catalogue.h"
#include "support/InFolder.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 5> BuildingKeywords{"hq", "en", "pan", "hub", "MELA"};
constexpr std::array<const char*, 3> UnitKeywords{"arrob", "lpan", "lheli"};

// Deposit n (1 to 3) lies here in both generated levels.
constexpr std::array<std::array<int, 2>, 3> DepositPlaces{{{100, 150}, {500, 400}, {800, 650}}};

// A level file under construction: the stocks, then entries of four lines.
class LevelLines {
public:
    LevelLines() : m_text("1500\r\n1500\r\n") {}

    void Add(const char* keyword, int slot, int x, int y) {
        for (const std::string& line :
             {std::string(keyword), std::to_string(slot), std::to_string(x), std::to_string(y)}) {
            m_text += line + "\r\n";
        }
    }

    void AddDeposits() {
        for (int slot = 1; slot <= 3; ++slot) {
            Add("st", slot, DepositPlaces[slot - 1][0], DepositPlaces[slot - 1][1]);
        }
    }

    // Units spread over the world, 25 to a row, kinds in turn.
    void AddUnits(int count) {
        // Slot 26 begins the second row at x = 10, y = 115; slot 200 ends the eighth at x = 922, y
        // = 685.
        for (int slot = 1; slot <= count; ++slot) {
            const int x = 10 + ((slot - 1) % 25) * 38;
            const int y = 20 + ((slot - 1) / 25) * 95;
            Add(UnitKeywords[(slot - 1) % UnitKeywords.size()], slot, x, y);
        }
    }

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

fs::path NewTemporaryFolder() {
    // mkdtemp writes the final name over the X's, so the string must be writable and is itself the
    // result.
    std::string pattern = (fs::temp_directory_path() / "erzfront-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

} // namespace

FixtureGame::FixtureGame(const std::string& levelText) : m_folder(NewTemporaryFolder()) {
    for (const auto& entry : fs::directory_iterator(ERZFRONT_DATA_DIR)) {
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), m_folder / entry.path().filename());
        }
    }
    if (!levelText.empty()) {
        std::ofstream(m_folder / "lev1.dat", std::ios::binary | std::ios::trunc) << levelText;
    }
    m_runner = std::make_unique<app::Simulator>(m_out, m_err);
    InFolder([this] { m_runner->Execute("start"); });
    if (!m_runner->App()->ErrorLog().empty()) {
        throw std::runtime_error("the game did not start: " + m_runner->App()->ErrorLog().front());
    }
}

FixtureGame::~FixtureGame() {
    // The game goes before its folder; left to member destruction, it would outlive its files. The
    // error code keeps a failed removal from throwing out of the destructor.
    m_runner.reset();
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

void FixtureGame::InFolder(const std::function<void()>& function) const {
    // Needs a name: an unnamed temporary would be destroyed before the function runs.
    const testsupport::InFolder here(m_folder);
    function();
}

std::string FullLevelText() {
    LevelLines level;
    level.AddDeposits();
    // A grid of 20 columns at 50 pixels, kinds in turn.
    for (int slot = 1; slot <= game::BuildingSlots; ++slot) {
        const int x = ((slot - 1) % 20) * 50;
        const int y = ((slot - 1) / 20) * 60;
        level.Add(BuildingKeywords[(slot - 1) % BuildingKeywords.size()], slot, x, y);
    }
    level.AddUnits(game::UnitSlots);
    return level.Text();
}

std::string IncomeLevelText() {
    LevelLines level;
    level.AddDeposits();
    for (int slot = 1; slot <= game::ActiveBuildingSlots; ++slot) {
        if (slot % 2 == 0) {
            // Each mine overlaps one deposit, a few pixels off its corner.
            const auto& deposit = DepositPlaces[(slot / 2) % DepositPlaces.size()];
            // Slot 2 takes the deposit at 500, 400 and lands at 492, 392. The offsets stay within
            // -10 to 8 across and -10 to 4 down.
            level.Add("MELA", slot, deposit[0] - 10 + slot % 20, deposit[1] - 10 + slot % 15);
        } else {
            level.Add("en", slot, 50 + (slot % 10) * 90, 250 + (slot / 10) * 60);
        }
    }
    level.AddUnits(game::UnitSlots);
    return level.Text();
}

void SetMovingUnits(game::GameState& state, int moving) {
    for (int slot = 1; slot <= game::ScanEnd(state.UnitCount, game::UnitSlots); ++slot) {
        game::TUnit& unit = state.Units[slot];
        const int step = game::UnitStep(unit.Kind);
        if (slot <= moving) {
            // With a step of 4, X = 10 becomes 11, the last pixel of the cell 8 to 11, and the
            // target becomes 12. A second call leaves 11 unchanged, so positions do not creep.
            // Right has to follow X.
            unit.X = (unit.X / step) * step + step - 1;
            unit.Right = unit.X + game::UnitSize;
            unit.TargetX = unit.X + 1;
        } else {
            unit.TargetX = unit.X;
        }
        unit.TargetY = unit.Y;
    }
}

} // namespace bench
