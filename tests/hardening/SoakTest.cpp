// A long random game in this process: seeded random input of every kind and
// timer ticks, with the game's invariants checked after every single event.
// The ordinary run plays a few minutes of game time for a few seeds; with
// ERZFRONT_SOAK=long (scripts/soak.sh) it plays two hours for each of more seeds.
#include "HardeningSupport.h"
#include "SoakPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace hardening {
namespace {

struct SoakPlan {
    std::vector<std::uint32_t> Seeds;
    std::int64_t VirtualMs;
};

// ERZFRONT_SOAK_SEEDS, a list of numbers, replaces the seeds of either plan.
SoakPlan PlanFromEnvironment() {
    const char* mode = std::getenv("ERZFRONT_SOAK");
    SoakPlan plan = mode != nullptr && std::string(mode) == "long"
                        ? SoakPlan{{1, 2, 3, 4, 5}, 2LL * 60 * 60 * 1000}
                        : SoakPlan{{1, 2, 3}, 5LL * 60 * 1000};
    if (const char* seeds = std::getenv("ERZFRONT_SOAK_SEEDS")) {
        plan.Seeds.clear();
        std::istringstream in(seeds);
        for (std::uint32_t seed = 0; in >> seed;) {
            plan.Seeds.push_back(seed);
        }
    }
    return plan;
}

// Buildings in slots 51 to 54 and units in 101 to 104 lie beyond what the
// game fills; padding entries raise the counts over them so that the scans
// bounded by the counts visit them. Both stocks start at `stock`.
std::string SoakLevelText(int stock) {
    std::vector<std::string> lines{std::to_string(stock), std::to_string(stock)};
    const auto add = [&lines](const char* keyword, int slot, int x, int y) {
        lines.insert(lines.end(),
                     {keyword, std::to_string(slot), std::to_string(x), std::to_string(y)});
    };
    add("st", 1, 330, 230);
    add("st", 2, 860, 120);
    add("st", 3, 420, 640);
    add("hq", 1, 60, 60);
    add("pan", 2, 300, 60);
    add("hub", 3, 500, 60);
    add("en", 4, 700, 300);
    add("MELA", 5, 330, 230);
    add("hq", 51, 800, 600);
    add("en", 52, 100, 600);
    add("pan", 53, 600, 480);
    add("MELA", 54, 860, 120);
    for (int i = 0; i < 45; ++i) {
        add("hq", 1, 60, 60);
    }
    add("arrob", 1, 150, 62);
    add("arrob", 2, 150, 104);
    add("arrob", 3, 200, 150);
    add("lpan", 4, 250, 200);
    add("lheli", 5, 300, 250);
    add("arrob", 101, 700, 700);
    add("lpan", 102, 760, 700);
    add("lheli", 103, 820, 700);
    add("arrob", 104, 880, 700);
    for (int i = 0; i < 95; ++i) {
        add("arrob", 1, 150, 62);
    }
    return testsupport::LevelText(lines);
}

TEST(Soak, RandomPlayKeepsEveryInvariantAfterEveryEvent) {
    const SoakPlan plan = PlanFromEnvironment();
    for (const std::uint32_t seed : plan.Seeds) {
        const auto started = std::chrono::steady_clock::now();
        // Every other seed starts poor, so that purchases at and below the
        // price and the refunds run near zero.
        const int stock = seed % 2 == 0 ? 0 : 5000;
        SoakPlayer player(SoakLevelText(stock), seed);
        ASSERT_EQ(54, player.GetGame().State.BuildingCount);
        ASSERT_EQ(104, player.GetGame().State.UnitCount);
        const bool ok = player.Play(plan.VirtualMs);
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
        std::cout << "soak seed " << seed << " (stocks " << stock << "): " << player.Summary()
                  << ", " << seconds.count() << " s\n";
        ASSERT_TRUE(ok) << "seed " << seed << ": " << player.Failure();
    }
}

} // namespace
} // namespace hardening
