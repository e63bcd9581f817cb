#include "platform/sdl/web/PageStore.h"

#include <cstdlib>
#include <memory>

extern "C" {
// PageStore.js: 0, or the reason of the failure as a string the caller frees.
char* ErzfrontStoreAppend(const char* text, int length);
void ErzfrontStoreClear();
}

namespace platform {

std::string PageStoreAppend(const std::string& text) {
    const std::unique_ptr<char, decltype(&std::free)> failure(
        ErzfrontStoreAppend(text.data(), static_cast<int>(text.size())), &std::free);
    return failure ? std::string(failure.get()) : std::string();
}

void PageStoreClear() {
    ErzfrontStoreClear();
}

} // namespace platform
