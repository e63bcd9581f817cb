// The page's own storage for a program's lines of text (the browser's
// IndexedDB, opened by the page before the program starts; PageStore.js
// beside this file): each line is stored as it is handed over, so a page
// closed or reloaded at any moment keeps every line handed over before.
#pragma once

#include <string>

namespace platform {

// Appends the text (a line with its line end) to the stored text. Returns an
// empty string, or once the storage has failed (full, or refused by the
// browser) the reason in German; nothing is stored after a failure.
std::string PageStoreAppend(const std::string& text);

// Empties the stored text, for a new start in its place.
void PageStoreClear();

} // namespace platform
