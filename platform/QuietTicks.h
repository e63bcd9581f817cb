// What the loop may ask the program about its timers before it sleeps: how
// many of a timer's next ticks are known to change nothing but counts, so
// that the loop can sleep past them and deliver them, in their order, when
// it wakes for the first tick that does change something.
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

class Timer;

class QuietTicks {
public:
    virtual ~QuietTicks() = default;

    // Every later tick of the timer changes nothing but counts, as things stand.
    static constexpr std::int64_t Always = std::numeric_limits<std::int64_t>::max();

    // How many of the timer's next ticks are known to change nothing but
    // counts while no input arrives: 0 when the very next one may, Always
    // when none will. The answer holds only until the first tick that is
    // not quiet, of this timer or of any other.
    virtual std::int64_t QuietTicksOf(const Timer& timer) const = 0;
};

} // namespace platform
