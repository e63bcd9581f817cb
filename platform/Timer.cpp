#include "platform/Timer.h"

#include "platform/Application.h"

namespace platform {

Timer::Timer(Application& app, int intervalMs)
    : m_app(app), m_interval(intervalMs > 0 ? intervalMs : 1) {
    m_nextDue = m_app.GameNowMs() + m_interval;
    m_app.AddTimer(this);
}

Timer::~Timer() {
    m_app.RemoveTimer(this);
}

void Timer::SetEnabled(bool enabled) {
    if (enabled && !m_enabled) {
        m_nextDue = m_app.GameNowMs() + m_interval;
    }
    m_enabled = enabled;
}

void Timer::Advance(std::int64_t now) {
    m_nextDue += m_interval;
    if (m_nextDue <= now) {
        // The loop fell behind by more than one interval: skip the missed
        // deadlines instead of delivering a burst of late ticks.
        const std::int64_t behind = now - m_nextDue;
        m_nextDue += (behind / m_interval + 1) * m_interval;
    }
}

} // namespace platform
