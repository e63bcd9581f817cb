#include "app/KeptSession.h"

#include "app/ContinuedGame.h"
#include "app/Recorder.h"
#include "platform/Utf8Names.h"

#include <cerrno>
#include <system_error>

namespace app {

namespace {

// The recording to continue: FILE, else the newest kept game.
void ChooseScript(const CommandLine& options, const KeptGames& games, KeptSession& session) {
    std::string name = options.ContinueFile;
    if (name.empty()) {
        const auto newest = games.Newest();
        if (!newest) {
            session.StartupNote = "there is no kept game to continue in " +
                                  (games.Folder().empty() ? std::string("the state folder")
                                                          : Utf8Name(games.Folder())) +
                                  "; a new game starts";
            return;
        }
        name = Utf8Name(*newest);
    }
    try {
        session.Script = LoadKeptGame(name);
        session.ScriptName = name;
    } catch (const ContinueError& error) {
        session.StartupNote = std::string(error.what()) + "; a new game starts";
    }
}

// A new file in the folder for this game, holding the complete lines of
// the recording it continues, if any; then the oldest games beyond the
// five go.
void OpenNewKeptFile(const KeptGames& games, std::time_t now, const std::string& spare,
                     KeptSession& session) {
    games.MakeFolder();
    const std::filesystem::path path = games.NameFor(now);
    session.KeptPath = Utf8Name(path);
    session.KeptFile = platform::OpenFile(session.KeptPath, "wb");
    if (session.KeptFile == nullptr) {
        throw KeepError(session.KeptPath + ": " + WriteFailureText(errno));
    }
    if (!session.Script.empty()) {
        const std::size_t complete = session.Script.rfind('\n') + 1;
        errno = 0;
        if (std::fwrite(session.Script.data(), 1, complete, session.KeptFile) != complete ||
            std::fflush(session.KeptFile) != 0) {
            throw KeepError(session.KeptPath + ": " + WriteFailureText(errno));
        }
        session.KeptHoldsScript = true;
    }
    games.Prune(platform::PathFromUtf8(spare));
}

} // namespace

KeptSession OpenKeptSession(const CommandLine& options, const KeptGames& games, std::time_t now) {
    KeptSession session;
    if (options.Continue) {
        ChooseScript(options, games, session);
    }
    try {
        if (!session.Script.empty() && options.ContinueFile.empty()) {
            // The newest kept game goes on in its own file, and so stays the newest.
            session.KeptPath = session.ScriptName;
            session.KeptFile = Recorder::OpenToContinue(session.KeptPath);
            session.KeptHoldsScript = true;
        } else {
            OpenNewKeptFile(games, now, options.ContinueFile, session);
        }
    } catch (const std::exception& error) {
        if (session.KeptFile != nullptr) {
            std::fclose(session.KeptFile);
        }
        session.KeptFile = nullptr;
        session.KeptPath.clear();
        session.KeptHoldsScript = false;
        session.BoxNote = UnkeptText + std::string(error.what());
    }
    return session;
}

} // namespace app
