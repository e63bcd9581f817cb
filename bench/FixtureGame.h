// A game started headless, in-process, in a temporary folder that holds a copy
// of the shipped data and optionally a level file of the benchmark's own.
#pragma once

#include "app/sim/Simulator.h"
#include "play/Game.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace bench {

class FixtureGame {
public:
    // Copies data/ into a new temporary folder, replaces its lev1.dat with
    // levelText unless that is empty, and starts the game there.
    explicit FixtureGame(const std::string& levelText);
    ~FixtureGame();
    FixtureGame(const FixtureGame&) = delete;
    FixtureGame& operator=(const FixtureGame&) = delete;

    play::Game& Game() { return m_runner->MainForm()->GetGame(); }
    platform::Application& App() { return *m_runner->App(); }

    // Runs the function with the game's folder as the working directory, as
    // the game opens its files by their bare names.
    void InFolder(const std::function<void()>& function) const;

private:
    std::filesystem::path m_folder;
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::unique_ptr<app::Simulator> m_runner;
};

// The level with every table full: 3 deposits, 250 buildings and 200 units.
std::string FullLevelText();

// Puts the first `moving` units into the steady state of a unit that never
// arrives: one pixel before the end of its step cell with its target in the
// next cell, so each step overshoots, is undone, and the unit is redrawn in
// place in every tick. Every other unit stands on its target.
void SetMovingUnits(game::GameState& state, int moving);

// The level of the income tick: 25 power plants and 25 mines on the three
// deposits in building slots 1 to 50, and 200 units.
std::string IncomeLevelText();

} // namespace bench
