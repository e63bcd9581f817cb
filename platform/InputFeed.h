// A producer of ticks and input besides the window system. The application
// asks it for what is due at every turn of its message loop and wherever
// waiting messages run, and waits no longer than its next deadline.
#pragma once

#include <cstdint>

namespace platform {

class Application;

class InputFeed {
public:
    virtual ~InputFeed() = default;

    // Delivers to the application what is due now. It may detach itself
    // (SetInputFeed(nullptr)) when it has nothing more to deliver.
    virtual void Feed(Application& app) = 0;

    // The time on the backend's clock when the feed next has something to
    // deliver; -1 when only an event of the window system can change that.
    virtual std::int64_t NextDue() const = 0;
};

} // namespace platform
