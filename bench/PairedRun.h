// Times an operation and its bound copy one after the other in every
// iteration, so that both meet the same load on a shared machine. Both are
// timed in the thread's CPU time, which leaves out the time the thread waits
// for a core while others run; the counters hold the medians of both, which
// an iteration slowed by an interruption hardly moves, and the table prints
// their ratio. The operation's mean time is the benchmark's (manual) time.
#pragma once

#include "bench/BoundCopy.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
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

// The CPU time this thread has used, in nanoseconds.
inline double ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// target is the largest ratio of time to bound that the operation may take;
// 0 for none. prepare runs untimed before each operation. An operation of a
// few microseconds runs `batch` times per timing, which makes the clock's own
// cost small; the figures are per operation.
template <class Prepare, class Operation>
void RunPaired(benchmark::State& state, BoundCopy& bound, double target, int batch,
               Prepare&& prepare, Operation&& operation) {
    std::vector<double> times;
    std::vector<double> bounds;
    for (auto _ : state) {
        prepare();
        const double start = ThreadCpuNs();
        for (int i = 0; i < batch; ++i) {
            operation();
        }
        const double middle = ThreadCpuNs();
        for (int i = 0; i < batch; ++i) {
            bound.Run();
        }
        const double end = ThreadCpuNs();
        state.SetIterationTime((middle - start) / 1e9);
        times.push_back((middle - start) / batch);
        bounds.push_back((end - middle) / batch);
    }
    state.counters[TimeCounter] = MedianOf(times);
    state.counters[BoundCounter] = MedianOf(bounds);
    state.counters[BytesCounter] = static_cast<double>(bound.Bytes());
    state.counters[TargetCounter] = target;
}

template <class Operation>
void RunPaired(benchmark::State& state, BoundCopy& bound, double target, int batch,
               Operation&& operation) {
    RunPaired(
        state, bound, target, batch, [] {}, operation);
}

} // namespace bench
