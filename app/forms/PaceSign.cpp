#include "app/forms/PaceSign.h"

#include "platform/Message.h"
#include "platform/Translation.h"

namespace app {

std::string PaceSignText(platform::Pace pace) {
    if (pace.Paused) {
        return std::string(platform::Translate(platform::TextId("Pause")));
    }
    if (pace.Speed == 1) {
        return {};
    }
    // U+00D7, the multiplication sign, which the game's glyphs have.
    return std::to_string(pace.Speed) + "\u00D7";
}

} // namespace app
