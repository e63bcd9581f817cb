// Waiting for something the game does in its own time: the condition is asked
// again and again until it holds or a generous deadline has passed. Nothing is
// ever concluded from how long it took.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace e2e {

// Long enough for a loaded two-core machine to start Xvfb and the game.
constexpr std::chrono::seconds PatientWait{30};

// The time a whole test may take: ctest ends an end-to-end test after
// ERZFRONT_E2E_TIMEOUT seconds, and the test's own deadline comes early enough
// before that to leave room for ending the game and Xvfb (10 s each at most)
// and for the failure's message.
constexpr std::chrono::seconds TestTimeLimit{ERZFRONT_E2E_TIMEOUT - 40};

// When the running test's time is up; every wait ends by then at the latest,
// so that the wait that fails says what it waited for instead of the test
// being killed without a word. The fixture sets it as a test starts.
inline std::chrono::steady_clock::time_point& TestDeadline() {
    static std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::time_point::max();
    return deadline;
}

// True as soon as the condition holds; false when it still fails at the
// deadline, which is the limit from now or the test's deadline, whichever
// comes first.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = PatientWait) {
    const auto deadline = std::min(std::chrono::steady_clock::now() + limit, TestDeadline());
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
