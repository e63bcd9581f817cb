// Times an operation and its bound copy one after the other in every
// iteration, so that both meet the same load on a shared machine. The
// operation's mean time is the benchmark's (manual) time; the counters hold
// the medians of both, which a preempted iteration hardly moves, and the
// table prints their ratio.
#pragma once

#include "bench/BoundCopy.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace bench {

// The counters the table reads.
constexpr const char* TimeCounter = "time_ns";
constexpr const char* BoundCounter = "bound_ns";
constexpr const char* BytesCounter = "bytes";
constexpr const char* TargetCounter = "target";

// The median of a sample (0 for none); reorders it.
inline double MedianOf(std::vector<double>& values) {
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// target is the largest ratio of time to bound that the operation may take;
// 0 for none. prepare runs untimed before each operation.
template <class Prepare, class Operation>
void RunPaired(benchmark::State& state, BoundCopy& bound, double target, Prepare&& prepare,
               Operation&& operation) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    std::vector<double> bounds;
    for (auto _ : state) {
        prepare();
        const auto start = Clock::now();
        operation();
        const auto middle = Clock::now();
        bound.Run();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e9);
        bounds.push_back(std::chrono::duration<double>(end - middle).count() * 1e9);
    }
    state.counters[TimeCounter] = MedianOf(times);
    state.counters[BoundCounter] = MedianOf(bounds);
    state.counters[BytesCounter] = static_cast<double>(bound.Bytes());
    state.counters[TargetCounter] = target;
}

template <class Operation>
void RunPaired(benchmark::State& state, BoundCopy& bound, double target, Operation&& operation) {
    RunPaired(
        state, bound, target, [] {}, operation);
}

} // namespace bench
