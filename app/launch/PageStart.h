// What a start in a web page does with the kept games: the page has chosen
// before the program started which kept game goes on, if any, and keeps the
// lines in its own storage (platform/sdl/LastingLines.h).
#pragma once

#include "app/keep/StartPlan.h"

namespace app {

// The game the page hands over, loaded and checked; a new game when there is
// none or it cannot be continued (StartupNote says why).
StartPlan PlanPageStart();

// The page's kept game: no file; the lines go to the page's storage, after
// the handed-over game's when it goes on.
KeptFile PageKeptFile(const StartPlan& plan);

} // namespace app
