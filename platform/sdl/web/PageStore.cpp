// The page's storage of kept texts: the browser's IndexedDB, opened by the
// page before the program starts (PageTexts.js), which also chose the kept
// text the program goes on with; PageStore.js beside this file takes the
// program's lines. Each line is stored as it is handed over, so a page
// closed or reloaded at any moment keeps every line handed over before.
#include "platform/sdl/LastingLines.h"

#include <cstdlib>
#include <memory>

extern "C" {
// PageStore.js: 0, or the reason of the failure as a string the caller frees.
char* ErzfrontStoreAppend(const char* text, int length);
// PageStore.js: the text chosen to go on with (the caller frees it), or 0.
char* ErzfrontStoreContinued();
// PageStore.js: where the next lines go, after the chosen text or in a new one.
void ErzfrontStoreBegin(int continues);
}

namespace platform {

namespace {

using Freed = std::unique_ptr<char, decltype(&std::free)>;

} // namespace

bool PageKeepsTexts() {
    return true;
}

std::optional<std::string> PageContinuedText() {
    const Freed text(ErzfrontStoreContinued(), &std::free);
    if (!text) {
        return std::nullopt;
    }
    return std::string(text.get());
}

LineStore PageLineStore(bool continues) {
    ErzfrontStoreBegin(continues ? 1 : 0);
    return [](const std::string& text) {
        const Freed failure(ErzfrontStoreAppend(text.data(), static_cast<int>(text.size())),
                            &std::free);
        return failure ? std::string(failure.get()) : std::string();
    };
}

} // namespace platform
