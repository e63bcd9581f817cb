// A moment as text, in the zone asked for: the recordings' dates and the
// kept games' names both write the time this way.
#pragma once

#include <ctime>
#include <string>

namespace app {

enum class TimeZone { Utc, Local };

// The moment written by std::strftime's format (a result of under 64 bytes).
std::string TimeText(std::time_t when, TimeZone zone, const char* format);

} // namespace app
