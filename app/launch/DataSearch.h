// Where the game finds its level and pictures. A working folder that holds
// lev1.dat is used as it is, so a modder's folder wins. Otherwise the first
// of these that holds lev1.dat is the data folder: the folder given by
// --data, data/ beside the program (the Windows zip) and ../share/erzfront
// from the program (any Unix prefix the game is installed under). The working
// folder stays the player's: every other file name means a file there.
#pragma once

#include "render/DataFolder.h"

#include <filesystem>
#include <vector>

namespace app {

// The folders looked at, in order: the working folder, the --data folder
// (when given, against the working folder if relative), then the two beside
// the program (when its folder is known).
std::vector<std::filesystem::path> DataFolderCandidates(const std::filesystem::path& working,
                                                        const std::filesystem::path& dataOption,
                                                        const std::filesystem::path& programFolder);

// The first candidate that holds an entry named lev1.dat (whatever it is:
// the game's own file checks then say what is wrong with it); empty when
// none does.
std::filesystem::path FindDataFolder(const std::filesystem::path& working,
                                     const std::filesystem::path& dataOption,
                                     const std::filesystem::path& programFolder);

// The data folder found from the current working folder. When none is
// found the working folder is used, and the game reports the missing level
// as it opens it.
render::DataFolder ChooseDataFolder(const std::filesystem::path& dataOption,
                                    const std::filesystem::path& programFolder);

} // namespace app
