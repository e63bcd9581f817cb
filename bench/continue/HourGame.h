// A made-up hour of play, written by code as the game would keep it: the
// game runs headless for 60 minutes of its time while a scripted player
// moves the mouse, scrolls, has worker robots build a base that grows across
// the map and buys more robots, all recorded by the game's own recorder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

struct HourGameSize {
    std::int64_t Minutes = 60;
};

// The recording of the hour, played in the data folder (which holds the
// level and the pictures).
std::string HourGame(const std::filesystem::path& dataFolder, HourGameSize size = {});

} // namespace bench
