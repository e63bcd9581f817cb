#include "platform/headless/HeadlessBackend.h"

#include "platform/Application.h"

namespace platform {

bool HeadlessBackend::WaitEvents(Application& app, std::int64_t deadlineMs) {
    if (deadlineMs < 0) {
        // Nothing will ever happen: end the loop rather than hang.
        app.Terminate();
        return true;
    }
    if (deadlineMs > m_now) {
        m_now = deadlineMs;
    }
    return false;
}

} // namespace platform
