// Plays a recorded script back in the real window, at the recorded pace and
// with input from the script only, then hands the game over to the player.
#pragma once

#include "platform/Backend.h"

#include <stdexcept>
#include <string>

namespace app {

// A script that cannot be read or that the simulator would refuse.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A runner's messages (one a line, each led by "PROGRAM: ") named after the
// file they are about instead: "PATH: line 3: ...".
std::string FileMessages(const std::string& path, const std::string& program,
                         const std::string& messages);

// Reads the script in the file and checks every line by the simulator's
// rules, without opening any window; throws ReplayError with the file's name
// and the simulator's message (the line number and what is wrong).
std::string LoadReplay(const std::string& path);

// Plays the checked script on the backend's windows; when it ends, the game
// goes on live until the main window is closed. Returns the exit status.
int PlayReplay(platform::Backend& backend, const std::string& script);

} // namespace app
