// The per-user state folder the system names: which variable wins, and that
// a relative or empty one is passed over rather than used where the program
// happens to run.
#include "platform/StateFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

platform::EnvironmentLookup From(std::map<std::string, std::string> variables) {
    return [variables](const char* name) -> std::optional<fs::path> {
        const auto found = variables.find(name);
        if (found == variables.end()) {
            return std::nullopt;
        }
        return fs::path(found->second);
    };
}

#ifdef _WIN32

TEST(StateFolder, IsTheFolderInLocalAppData) {
    EXPECT_EQ(platform::StateFolder("Game", From({{"LOCALAPPDATA", "C:\\Users\\Jörg\\AppData\\Local"}})),
              fs::path("C:\\Users\\Jörg\\AppData\\Local") / "Game");
    EXPECT_EQ(platform::StateFolder("Game", From({{"LOCALAPPDATA", "AppData"}})), fs::path());
    EXPECT_EQ(platform::StateFolder("Game", From({})), fs::path());
}

#else

TEST(StateFolder, XdgStateHomeElseHomesLocalState) {
    const struct {
        std::map<std::string, std::string> Variables;
        const char* Folder; // empty: none
    } cases[] = {
        {{{"XDG_STATE_HOME", "/var/st"}, {"HOME", "/home/jo"}}, "/var/st/game"},
        {{{"HOME", "/home/jo"}}, "/home/jo/.local/state/game"},
        {{{"XDG_STATE_HOME", ""}, {"HOME", "/home/jo"}}, "/home/jo/.local/state/game"},
        {{{"XDG_STATE_HOME", "state"}, {"HOME", "/home/jo"}}, "/home/jo/.local/state/game"},
        {{{"HOME", "relative"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::StateFolder("game", From(c.Variables)), fs::path(c.Folder)) << c.Folder;
    }
}

#endif

} // namespace
