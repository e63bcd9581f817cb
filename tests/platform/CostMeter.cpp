#include "CostMeter.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

// VmHWM from /proc/self/status, in KiB; 0 where there is none.
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long kib = 0;
            fields >> kib;
            return kib;
        }
    }
    return 0;
}

} // namespace

Cost Measure(const std::function<void()>& code) {
    // "5" sets the peak back to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = PeakResidentKiB();
    const auto start = std::chrono::steady_clock::now();
    code();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return {taken.count(), PeakResidentKiB() - before};
}

} // namespace platform
