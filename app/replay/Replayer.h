// Plays a recorded script back in the real window, at the recorded pace and
// with input from the script only, then hands the game over to the player.
#pragma once

#include "platform/Backend.h"
#include "render/DataFolder.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace app {

// A script that cannot be read or that the simulator would refuse.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the script in the file and checks every line by the simulator's
// rules, without opening any window; throws ReplayError with the file's name
// and the simulator's message (the line number and what is wrong).
std::string LoadReplay(const std::string& path);

// Where a replay's notes go, where the player looks: the game's start-up
// message function.
using ReplayNotice = std::function<void(const std::string& text)>;

// Plays the checked script from the file of that name on the backend's
// windows, the game reading its level and pictures from the data folder;
// when the script ends, the game goes on live until the main window is
// closed. Each note ("FILE: note: ...") goes to notice once. A line that
// fails while the game runs shows in the game's error box ("FILE: line N:
// ..."), and the game goes on as after the script's end; one that fails
// before the game started goes to notice, and no window opens. Returns the
// exit status: 0, or 2 when a line failed.
int PlayReplay(platform::Backend& backend, const render::DataFolder& data, const std::string& path,
               const std::string& script, const ReplayNotice& notice);

} // namespace app
