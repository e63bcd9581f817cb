// The benchmark program: runs every registered benchmark (Google Benchmark's
// command-line flags apply) and prints one table of times, bounds and ratios
// on standard output; progress goes to standard error. Exits with 1 when an
// operation missed its target ratio.
#include "bench/TableReporter.h"

#include <benchmark/benchmark.h>
#include <iostream>
#include <vector>

int main(int argc, char** argv) {
    // Five repetitions unless the command line says otherwise: later flags win.
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_repetitions=5")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 2;
    }
    bench::TableReporter reporter(std::cout, std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AllMet() ? 0 : 1;
}
