// The cost of continuing a long game: an hour of made-up play (HourGame) is
// restored as `erzfront --continue` restores a kept game, in virtual time with
// nothing shown, and the CPU time of each restore is printed beside the goal
// of 2 s. Natively the screen is the headless backend, which the restore
// does not draw to in any case. With --write FILE the hour is written to FILE
// (for the page's measurement) instead.
#include "app/keep/ContinuedGame.h"
#include "app/script/StateJson.h"
#include "bench/continue/HourGame.h"
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double GoalSeconds = 2.0;
constexpr int Rounds = 5;

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Restores the recording once; returns the CPU seconds it took.
double Restore(const std::filesystem::path& data, const std::string& script, std::string& state) {
    platform::HeadlessBackend screen;
    const double start = CpuSeconds();
    app::ContinuedGame game(screen, render::DataFolder(data), script, "hour.sim");
    if (!game.Restore()) {
        std::fprintf(stderr, "erzfront-continue-bench: the game ended while it was restored\n");
        std::exit(1);
    }
    const double spent = CpuSeconds() - start;
    state = app::DumpState(game.MainForm(), game.App());
    if (!game.Notes().empty()) {
        std::fprintf(stderr, "erzfront-continue-bench: %s\n", game.Notes().c_str());
        std::exit(1);
    }
    return spent;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = ERZFRONT_DATA_DIR;
    const double made = CpuSeconds();
    const std::string hour = bench::HourGame(data);
    const double madeIn = CpuSeconds() - made;
    if (argc == 3 && std::string(argv[1]) == "--write") {
        std::ofstream(argv[2], std::ios::binary) << hour;
        return 0;
    }
    const auto lines = std::count(hour.begin(), hour.end(), '\n');
    std::printf("an hour of play: %ld lines, %zu bytes, made in %.2f s of CPU time\n",
                static_cast<long>(lines), hour.size(), madeIn);
    std::vector<double> times;
    std::string state;
    for (int round = 0; round < Rounds; ++round) {
        times.push_back(Restore(data, hour, state));
        std::printf("restore %d: %.3f s of CPU time\n", round + 1, times.back());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const auto at = [&](const char* key) {
        const std::size_t found = state.find(key);
        return found == std::string::npos ? std::string("?") : state.substr(found, 40);
    };
    std::printf("state restored: %s...\n", at("\"counts\"").c_str());
    std::printf("median restore: %.3f s of CPU time; goal %.1f s: %s\n", median, GoalSeconds,
                median <= GoalSeconds ? "met" : "missed");
    return median <= GoalSeconds ? 0 : 1;
}
