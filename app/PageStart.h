// How a game starts in a web page, where the page's storage keeps the games
// and has chosen before the program started which of them, if any, goes on.
#pragma once

#include "app/KeptSession.h"

namespace app {

// The kept game the page handed over, checked as a kept file is, and where
// the lines go from now on: after the handed-over game's own when it can be
// continued, else into a new game beside it (with the note a desktop gives
// when its kept file cannot be continued), the handed-over game left as it
// is. Throws nothing.
KeptSession OpenPageSession();

} // namespace app
