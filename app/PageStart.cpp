#include "app/PageStart.h"

#include "app/ContinuedGame.h"
#include "app/Recorder.h"
#include "platform/sdl/LastingLines.h"

#include <cerrno>
#include <cstdio>
#include <regex>

namespace app {

namespace {

// The name the page gives the game's download, after when it began (its
// first line), so that the notes of its restore name what the player knows.
std::string NameOfKeptGame(const std::string& text) {
    static const std::regex began(
        "^# erzfront recording of version [^,\\n]*, (\\d{4}-\\d\\d-\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d) ");
    std::smatch found;
    const std::string first = text.substr(0, text.find('\n'));
    if (!std::regex_search(first, found, began)) {
        return "erzfront.sim";
    }
    return found[1].str() + "_" + found[2].str() + "-" + found[3].str() + "-" + found[4].str() +
           ".sim";
}

} // namespace

KeptSession OpenPageSession() {
    KeptSession session;
    if (const std::optional<std::string> text = platform::PageContinuedText()) {
        const std::string name = NameOfKeptGame(*text);
        try {
            session.Script = CheckKeptGame(*text, name);
            session.ScriptName = name;
        } catch (const ContinueError& error) {
            session.StartupNote = std::string(error.what()) + "; a new game starts";
        }
    }
    // The page's storage is where the lines last (PageLineStore); the
    // recorder writes them to a file as well, and in the page that file
    // need keep nothing.
    session.KeptPath = "/dev/null";
    session.KeptFile = std::fopen(session.KeptPath.c_str(), "wb");
    if (session.KeptFile == nullptr) {
        session.KeptPath.clear();
        session.BoxNote = UnkeptText + WriteFailureText(errno);
        return session;
    }
    session.KeptHoldsScript = !session.Script.empty();
    return session;
}

} // namespace app
