#include "platform/sdl/LastingLines.h"

namespace platform {

// The desktop's files last by themselves.
LineStore LastingLineStore(bool /*fresh*/) {
    return {};
}

} // namespace platform
