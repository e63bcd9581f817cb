// The operations whose cost in the browser the README compares with the
// native build: one movement tick with 200 moving units (the handler and the
// loop's flush) and one full redraw of the map with every table full. The
// same program runs natively and in the page (scripts/web-perf.sh). Without
// arguments it prints one JSON line: each operation's median time in
// nanoseconds. With an operation's name and a count it runs that operation
// so many times and prints the time they took: the caller measures the CPU
// time the process used, which a busy machine does not inflate as it does
// the clock.
#include "bench/FixtureGame.h"
#include "play/Ticks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each sample runs the operation for at least this long: the page's clock is
// coarse (a tenth of a millisecond), which a long sample makes small.
constexpr double SampleNs = 200e6;
constexpr int Samples = 9;

double NowNs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// The median time of one run of the operation.
template <class Operation> double MedianNs(Operation&& operation) {
    std::vector<double> samples;
    for (int sample = 0; sample < Samples; ++sample) {
        const double start = NowNs();
        double now = start;
        int runs = 0;
        while (now - start < SampleNs) {
            operation();
            ++runs;
            now = NowNs();
        }
        samples.push_back((now - start) / runs);
    }
    std::nth_element(samples.begin(), samples.begin() + Samples / 2, samples.end());
    return samples[Samples / 2];
}

} // namespace

int main(int argc, char** argv) {
    bench::FixtureGame fixture(bench::FullLevelText());
    play::Game& game = fixture.Game();
    bench::SetMovingUnits(game.State, 200);
    play::Timer1Timer(game);
    const auto tick = [&] {
        play::Timer1Timer(game);
        fixture.App().Flush();
    };
    const auto redraw = [&] { game.Map.RedrawMap(); };
    if (argc == 3) {
        const std::string name = argv[1];
        const long count = std::strtol(argv[2], nullptr, 10);
        const double start = NowNs();
        for (long i = 0; i < count; ++i) {
            if (name == "Timer1Timer200") {
                tick();
            } else {
                redraw();
            }
        }
        std::printf("{\"%s\": %.0f, \"count\": %ld}\n", name.c_str(), NowNs() - start, count);
        return 0;
    }
    std::printf("{\"Timer1Timer200\": %.0f, \"RedrawMap\": %.0f}\n", MedianNs(tick), MedianNs(redraw));
    return 0;
}
