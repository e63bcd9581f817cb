// The installed game: `cmake --install` into a fresh prefix (with a blank in
// its path, as home folders may have), the desktop entry a menu would show,
// and the game started by that entry's command from a player's folder of
// their own, which must find its level and pictures under the prefix and
// write the recording asked for into the player's folder.
#include "GameOnXvfb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace e2e {
namespace {

namespace fs = std::filesystem;

using InstallTest = GameOnXvfb;

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The value of a key of the desktop entry; empty when it has none.
std::string EntryValue(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

// The program of an Exec line: its first argument, in double quotes or not.
std::string ExecProgram(const std::string& exec) {
    if (!exec.empty() && exec[0] == '"') {
        return exec.substr(1, exec.find('"', 1) - 1);
    }
    return exec.substr(0, exec.find(' '));
}

bool IsExecutable(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

TEST_F(InstallTest, TheInstalledGameFindsItsDataAndRecordsInThePlayersFolder) {
    const fs::path prefix = m_folder.Path("Erzfront games");
    const fs::path log = m_folder.Path("install.log");
    const std::string install = std::string("'") + ERZFRONT_CMAKE + "' --install " +
                                Quoted(ERZFRONT_BUILD_DIR) + " --prefix " + Quoted(prefix) + " > " +
                                Quoted(log) + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadText(log);

    // The data is the shipped data, file for file.
    for (const auto& file : fs::directory_iterator(testsupport::DataDir())) {
        const fs::path installed = prefix / "share/erzfront" / file.path().filename();
        EXPECT_EQ(ReadText(installed), ReadText(file.path())) << installed;
    }
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/48x48/apps/erzfront.xpm"));
    EXPECT_TRUE(fs::exists(prefix / "share/pixmaps/erzfront.xpm"));
    // The licence of the font the glyphs are made from goes with the game.
    const fs::path licence = prefix / "share/doc/erzfront/licences/DejaVu-Fonts.txt";
    EXPECT_EQ(ReadText(licence),
              ReadText(fs::path(ERZFRONT_SOURCE_DIR) / "licences/DejaVu-Fonts.txt"))
        << licence;

    EXPECT_TRUE(fs::exists(prefix / "share/man/man6/erzfront.6.gz"));
    EXPECT_TRUE(fs::exists(prefix / "share/metainfo/io.github.erzfront.Erzfront.metainfo.xml"));
    // The program itself, no launcher, no folder of its own.
    EXPECT_FALSE(fs::exists(prefix / "lib/erzfront"));

    const fs::path entryFile = prefix / "share/applications/io.github.erzfront.Erzfront.desktop";
    const std::string entry = ReadText(entryFile);
    ASSERT_FALSE(entry.empty()) << "no desktop entry at " << entryFile;
    EXPECT_EQ(EntryValue(entry, "Icon"), "erzfront");
    EXPECT_EQ(EntryValue(entry, "Type"), "Application");
    const fs::path program = ExecProgram(EntryValue(entry, "Exec"));
    EXPECT_EQ(program, prefix / "bin/erzfront") << EntryValue(entry, "Exec");
    ASSERT_TRUE(IsExecutable(program)) << program;
    EXPECT_EQ(ReadText(program).substr(0, 4), "\x7f"
                                              "ELF")
        << program << " is no program";
    // scripts/setup.sh installs the validator (desktop-file-utils).
    ASSERT_EQ(std::system("command -v desktop-file-validate > /dev/null"), 0)
        << "desktop-file-validate is missing: scripts/setup.sh installs it";
    const std::string validate =
        "desktop-file-validate " + Quoted(entryFile) + " > " + Quoted(log) + " 2>&1";
    EXPECT_EQ(std::system(validate.c_str()), 0) << ReadText(log);

    // Started from the player's folder, which holds no lev1.dat: the program
    // finds the shipped level under the prefix, and the recording's name is
    // one of the player's folder.
    const fs::path player = m_folder.Path("player");
    fs::create_directory(player);
    m_gameArguments = {"--record", "game.sim"};
    StartProgram(program.string(), player);
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main) << "the installed game showed no main window";
    MoveOverPane(100, 50);
    EXPECT_TRUE(TitleBecomes(main->Id, "0 0 100 50 "));
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nmove 100 50\nrun 1000\n")));
    const std::string recording = ReadText(player / "game.sim");
    EXPECT_EQ(recording.rfind("# erzfront recording", 0), 0u) << recording.substr(0, 200);
    EXPECT_NE(recording.find("\nstart\n"), std::string::npos) << recording.substr(0, 400);
    EXPECT_FALSE(fs::exists(prefix / "share/erzfront/game.sim"));
}

} // namespace
} // namespace e2e
