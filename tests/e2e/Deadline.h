// Waiting for something the game does in its own time: the condition is asked
// again and again until it holds or a generous deadline has passed. Nothing is
// ever concluded from how long it took.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace e2e {

// Long enough for a loaded two-core machine to start Xvfb and the game.
constexpr std::chrono::seconds PatientWait{30};

// True as soon as the condition holds; false when it still fails at the deadline.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = PatientWait) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // A short pause between two looks keeps the polling from taking a core.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace e2e
