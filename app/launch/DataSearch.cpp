/*
 * Lists folders in order of preference, takes the first with a level entry in it, and wraps it as
 * the folder the game reads its data from; an empty path means that no folder had one.
 */
#include "app/launch/DataSearch.h"

#include "play/LevelLoader.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::vector<fs::path> DataFolderCandidates(const fs::path& working, const fs::path& dataOption,
                                           const fs::path& programFolder) {
    std::vector<fs::path> folders{working};
    if (!dataOption.empty()) {
        folders.push_back(working / dataOption); // an absolute option replaces working
    }
    if (!programFolder.empty()) {
        folders.push_back(programFolder / "data");
        // A program in /usr/bin gives /usr/share/erzfront.
        folders.push_back(programFolder.parent_path() / "share" / "erzfront");
    }
    return folders;
}

fs::path FindDataFolder(const fs::path& working, const fs::path& dataOption,
                        const fs::path& programFolder) {
    for (const fs::path& folder : DataFolderCandidates(working, dataOption, programFolder)) {
        std::error_code error;
        // symlink_status: a link named lev1.dat counts, even a dangling one,
        // so the player hears about the file in the folder they chose.
        if (fs::exists(fs::symlink_status(folder / play::LevelFileName, error))) {
            return folder;
        }
    }
    return {};
}

render::DataFolder ChooseDataFolder(const fs::path& dataOption, const fs::path& programFolder) {
    std::error_code error;
    const fs::path working = fs::current_path(error);
    // The current folder can fail to resolve, for instance after it was deleted; the result is
    // then the same as when nothing is found.
    if (error) {
        return {};
    }
    const fs::path found = FindDataFolder(working, dataOption, programFolder);
    // Finding the working folder itself counts as no separate data folder, so both cases return
    // the default one.
    if (found.empty() || found == working) {
        return {};
    }
    return render::DataFolder(found);
}

} // namespace app
