// What the corner of the map pane says while the game is paused or runs
// faster than it was made to: "Pause", or the speed as "2×", "4×", "8×".
#pragma once

#include "platform/Application.h"

#include <string>

namespace app {

// The sign's text for the pace; empty at 1x and running.
std::string PaceSignText(platform::Pace pace);

} // namespace app
