// Where the lines a program writes to a file must also go for them to outlast
// it: on the desktop the file itself lasts, and nothing more is needed; in a
// web page the files live only as long as the page, so each line goes on to
// the browser's storage as well (web/PageStore.cpp).
#pragma once

#include <functional>
#include <string>

namespace platform {

// Takes a line with its line end; returns an empty string, or once the
// storage has failed (full, or refused) the reason in German, after which
// nothing more is stored.
using LineStore = std::function<std::string(const std::string& text)>;

// The store the lines of the program's kept text go on to, or an empty
// function where the file alone lasts. fresh: the text stored before is
// emptied first, for a new start in its place.
LineStore LastingLineStore(bool fresh);

} // namespace platform
