// A periodic timer of a form. Its ticks are delivered by the application's
// message loop (or by an input feed) at absolute deadlines.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class Application;

class Timer {
public:
    Timer(Application& app, int intervalMs);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return m_interval; }

    // Enabling restarts the count: the next tick is one interval from now.
    void SetEnabled(bool enabled);
    bool Enabled() const { return m_enabled; }

    std::function<void(Timer&)> OnTimer;

    // The loop's bookkeeping: the time of the next tick.
    std::int64_t NextDue() const { return m_nextDue; }

    // Called by the loop when the tick at NextDue() is delivered at time now:
    // the deadline moves on by one interval, and deadlines that have already
    // passed are skipped, not made up.
    void Advance(std::int64_t now);

private:
    Application& m_app;
    int m_interval;
    bool m_enabled = true;
    std::int64_t m_nextDue = 0;
};

} // namespace platform
