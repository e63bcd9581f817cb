// Where the game finds its data: a small tree with a player's folder, a
// modder's folder, and an installed prefix with data beside the program and
// in share/erzfront. Each case puts lev1.dat in some of them and checks which
// lev1.dat the game then reads, or that it reports the missing file by its
// bare name; the working folder stays the player's either way.
#include "app/launch/DataSearch.h"
#include "platform/Error.h"
#include "platform/ProgramFolder.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the tree, relative to its root.
const char* const Start = "start";            // the working folder
const char* const Mods = "mods";              // named by --data
const char* const Beside = "prefix/bin/data"; // data/ beside the program
const char* const Shared = "prefix/share/erzfront";
const char* const ProgramDir = "prefix/bin";

std::string Opened(const render::DataFolder& data) {
    try {
        return data.Read("lev1.dat", 1024);
    } catch (const platform::Error& error) {
        return error.Text();
    }
}

TEST(DataFolder, TheWorkingFolderWinsThenDataThenBesideTheProgramThenThePrefix) {
    const std::string missing = platform::FileOpenError("lev1.dat").Text();
    const struct {
        const char* Name;
        std::vector<const char*> Holding; // folders with a lev1.dat naming the folder
        const char* Data;                 // --data; nullptr: not given
        const char* Opened;               // the folder whose lev1.dat is read; nullptr: none
    } cases[] = {
        {"working folder first", {Start, Mods, Beside, Shared}, "../mods", Start},
        {"--data next", {Mods, Beside, Shared}, "../mods", Mods},
        {"--data as an absolute path", {Mods, Beside, Shared}, "/mods", Mods},
        {"--data without lev1.dat is passed over", {Beside, Shared}, "../mods", Beside},
        {"data/ beside the program", {Beside, Shared}, nullptr, Beside},
        {"the prefix's share/erzfront", {Shared}, nullptr, Shared},
        {"the prefix alone, --data missing", {Shared}, "../no such folder", Shared},
        {"none", {}, "../mods", nullptr},
    };
    const fs::path before = fs::current_path();
    for (const auto& c : cases) {
        testsupport::SimFolder tree(false);
        for (const char* folder : {Start, Mods, Beside, Shared}) {
            fs::create_directories(tree.Path(folder));
        }
        for (const char* folder : c.Holding) {
            tree.Write(std::string(folder) + "/lev1.dat", folder);
        }
        std::string data;
        if (c.Data != nullptr) {
            // "/mods" stands for the modder's folder by its absolute path.
            data = c.Data[0] == '/' ? tree.Path(c.Data + 1).string() : c.Data;
        }
        fs::current_path(tree.Path(Start));
        const render::DataFolder chosen = app::ChooseDataFolder(data, tree.Path(ProgramDir));
        const std::string opened = Opened(chosen);
        const fs::path now = fs::current_path();
        fs::current_path(before);

        EXPECT_TRUE(fs::equivalent(tree.Path(Start), now)) << c.Name << ": in " << now;
        EXPECT_EQ(c.Opened == nullptr ? missing : c.Opened, opened) << c.Name;
        if (c.Opened == nullptr || std::string(c.Opened) == Start) {
            EXPECT_EQ(chosen.Folder(), "") << c.Name << ": the working folder by bare names";
        }
    }
}

// A lev1.dat the player's folder holds wins even when it cannot be read: the
// game then says so, rather than quietly playing another folder's level.
TEST(DataFolder, AnUnreadableLevelInTheWorkingFolderStillWins) {
    testsupport::SimFolder tree(false);
    fs::create_directories(tree.Path(Shared));
    tree.Write(std::string(Shared) + "/lev1.dat", Shared);
    fs::create_directories(tree.Path(Start) / "lev1.dat"); // a folder by the name
    EXPECT_EQ(tree.Path(Start), app::FindDataFolder(tree.Path(Start), "", tree.Path(ProgramDir)));
}

// The program's folder is asked of the system: it holds the running program.
TEST(DataFolder, TheProgramFolderHoldsTheRunningProgram) {
    const fs::path folder = platform::ProgramFolder();
    ASSERT_FALSE(folder.empty());
#ifdef _WIN32
    EXPECT_TRUE(fs::exists(folder / "launch_tests.exe")) << folder;
#else
    EXPECT_TRUE(fs::exists(folder / "launch_tests")) << folder;
#endif
}

} // namespace
