/*
 * Splits the moment into calendar fields for the zone, then formats them into a fixed buffer.
 */
#include "app/replay/TimeText.h"

namespace app {

std::string TimeText(std::time_t when, TimeZone zone, const char* format) {
    std::tm parts{};
#ifdef _WIN32
    if (zone == TimeZone::Utc) {
        gmtime_s(&parts, &when);
    } else {
        localtime_s(&parts, &when);
    }
#else
    if (zone == TimeZone::Utc) {
        gmtime_r(&when, &parts);
    } else {
        localtime_r(&when, &parts);
    }
#endif
    char text[64];
    // strftime returns 0 when the result does not fit, giving an empty text.
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

} // namespace app
