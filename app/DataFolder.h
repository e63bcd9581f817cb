// Where the game finds its level and pictures. It opens them by bare name in
// the working folder; a working folder that holds lev1.dat is used as it is,
// so a modder's folder wins. Otherwise the first of these that holds
// lev1.dat becomes the working folder: the folder given by --data, data/
// beside the program (the Windows zip) and ../share/erzfront from the
// program (any Unix prefix the game is installed under).
#pragma once

#include <filesystem>
#include <vector>

namespace app {

// The file whose presence marks a data folder.
constexpr const char* LevelFileName = "lev1.dat";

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

// Makes the data folder found from the current working folder the working
// folder and returns it. When none is found, or it cannot be entered, the
// working folder stays and the game reports the missing level as it opens it;
// the result is then empty. File names of the command line must be opened
// before, as they name files of the folder the player started in.
std::filesystem::path EnterDataFolder(const std::filesystem::path& dataOption,
                                      const std::filesystem::path& programFolder);

} // namespace app
