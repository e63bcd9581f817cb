#include "CostMeter.h"

#include <fstream>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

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

// The processor time this process has used so far, user and system.
double ProcessCpuSeconds() {
#ifdef _WIN32
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    if (GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user) == 0) {
        return 0;
    }
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // FILETIME counts 100 ns.
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
#else
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
#endif
}

} // namespace

Cost Measure(const std::function<void()>& code) {
    // "5" sets the peak back to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = PeakResidentKiB();
    const double start = ProcessCpuSeconds();
    code();
    return {ProcessCpuSeconds() - start, PeakResidentKiB() - before};
}

} // namespace platform
