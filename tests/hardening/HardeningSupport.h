// Helpers shared by the hardening tests: fixture paths, checks of the
// simulator's output text, and a game run in this process from a folder.
#pragma once

#include "app/sim/Simulator.h"
#include "support/Json.h"
#include "support/SimHarness.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace hardening {

std::filesystem::path FixturePath(const std::string& name);

// The strings of a JSON array.
std::vector<std::string> StringList(const testsupport::Json& array);

#ifndef _WIN32
// The processor time, user and system, in a resource usage report (of a
// waited-for child, say): what the work took, however busy the machine was.
double ProcessorSeconds(const rusage& usage);
#endif

// The game running in this process, started in a scratch folder that holds
// the given level and the shipped pictures; commands go in line by line.
class InProcessGame {
public:
    explicit InProcessGame(const std::string& levelText, std::uint32_t seed = 1);

    // Runs one script line; a malformed line fails the test by exception.
    void Execute(const std::string& line) { m_runner.Execute(line); }

    play::Game& GetGame() { return m_runner.MainForm()->GetGame(); }
    const game::GameState& State() const { return m_runner.MainForm()->GetGame().State; }
    const game::MainControls& Ui() const { return m_runner.MainForm()->GetGame().Ui; }
    const std::vector<std::string>& Errors() const { return m_runner.App()->ErrorLog(); }

private:
    testsupport::SimFolder m_folder;
    std::ostringstream m_out;
    std::ostringstream m_err;
    app::Simulator m_runner;
};

} // namespace hardening
