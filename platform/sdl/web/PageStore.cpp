// The page's storage for the lines of the program's kept text: the browser's
// IndexedDB, opened by the page before the program starts (PageStore.js
// beside this file). Each line is stored as it is handed over, so a page
// closed or reloaded at any moment keeps every line handed over before.
#include "platform/sdl/LastingLines.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>

extern "C" {
// PageStore.js: 0, or the reason of the failure as a string the caller frees.
char* ErzfrontStoreAppend(const char* text, int length);
void ErzfrontStoreClear();
}

namespace platform {

bool PageKeepsTexts() {
    return true;
}

// For now the page still hands its kept text over as a file (pre.js).
std::optional<std::string> PageContinuedText() {
    std::ifstream file("/state/erzfront/2000-01-01_00-00-00.sim", std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

LineStore PageLineStore(bool continues) {
    if (!continues) {
        ErzfrontStoreClear();
    }
    return [](const std::string& text) {
        const std::unique_ptr<char, decltype(&std::free)> failure(
            ErzfrontStoreAppend(text.data(), static_cast<int>(text.size())), &std::free);
        return failure ? std::string(failure.get()) : std::string();
    };
}

} // namespace platform
