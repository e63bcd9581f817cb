// Measures what a piece of code costs in this process: the processor time it
// takes and how far it raises the peak of resident memory.
#pragma once

#include <functional>

namespace platform {

struct Cost {
    // Processor time of the whole process (user and system) while the code
    // ran: what the work itself took, whatever else the machine was doing.
    // Time spent waiting (for a device, a pipe, a lock) costs nothing here.
    double CpuSeconds = 0;
    // How far the peak resident memory rose above what was resident at the start.
    long PeakGrowthKiB = 0;
};

// Runs `code` and measures it. The peak is reset first where the system
// allows it (Linux's clear_refs); elsewhere growth is counted from the
// earlier peak, which can only make it smaller.
Cost Measure(const std::function<void()>& code);

} // namespace platform
