#include "platform/sdl/LastingLines.h"

namespace platform {

// The desktop keeps its texts in files, which last by themselves.
bool PageKeepsTexts() {
    return false;
}

std::optional<std::string> PageContinuedText() {
    return std::nullopt;
}

LineStore PageLineStore(bool /*continues*/) {
    return {};
}

} // namespace platform
