#include "app/keep/StartPlan.h"

#include "app/keep/ContinuedGame.h"
#include "app/replay/Recorder.h"
#include "platform/ErrorText.h"
#include "platform/Utf8Names.h"

#include <system_error>

namespace app {

namespace {

constexpr std::string_view NoLocksText =
    platform::TextId("Das Dateisystem kann die Datei nicht sperren");
constexpr const char* NewGameText = "; a new game starts";

// Where the complete lines of a text end: after its last line break.
std::uint64_t CompleteLength(const std::string& text) {
    const std::size_t end = text.rfind('\n');
    return end == std::string::npos ? 0 : end + 1;
}

// The newest kept game, to go on in its own file, owned from now on.
void PlanNewest(const KeptGames& games, StartPlan& plan) {
    const auto newest = games.Newest();
    if (!newest) {
        plan.StartupNote = "there is no kept game to continue in " +
                           (games.Folder().empty() ? std::string("the state folder")
                                                   : platform::Utf8FromPath(games.Folder())) +
                           NewGameText;
        return;
    }
    const std::string name = platform::Utf8FromPath(*newest);
    platform::OwnedFile own = platform::OwnedFile::OpenExisting(*newest);
    switch (own.Result()) {
    case platform::OwnedFile::Outcome::Taken:
        plan.AlreadyRunning = true;
        return;
    case platform::OwnedFile::Outcome::Owned:
        break;
    default:
        // It cannot be owned (no locks, no right to write): it is brought
        // back all the same, and played unkept.
        try {
            plan.Script = LoadKeptGame(name);
            plan.ScriptName = name;
            plan.BoxNote = platform::Tr(UnkeptText) + (name + ": ") +
                           (own.Result() == platform::OwnedFile::Outcome::NoLocks
                                ? platform::Tr(NoLocksText)
                                : WriteFailureText(own.Error()));
        } catch (const ContinueError& error) {
            plan.StartupNote = error.what() + std::string(NewGameText);
        }
        return;
    }
    const auto text = own.ReadAll();
    if (!text) {
        plan.StartupNote = name + ": cannot be read" + NewGameText;
        return;
    }
    try {
        plan.Script = CheckKeptGame(*text, name);
        plan.ScriptName = name;
        plan.Complete = CompleteLength(*text);
        plan.Own = std::move(own);
    } catch (const ContinueError& error) {
        plan.StartupNote = error.what() + std::string(NewGameText);
    }
}

// Writes the text whole, or throws KeepError naming the file and the reason.
void Write(platform::OwnedFile& file, const std::string& text, const std::string& name) {
    if (const int error = file.Append(text); error != 0) {
        throw KeepError(platform::Message(name + ": ") + WriteFailureText(error));
    }
}

KeptFile GoOnInOwnFile(StartPlan& plan, const KeptGames& games) {
    KeptFile kept;
    kept.Path = plan.ScriptName;
    kept.HoldsScript = true;
    // A last line cut off while it was written (the game died) goes, so
    // that no new line is joined to it.
    if (const int error = plan.Own.Truncate(plan.Complete); error != 0) {
        throw KeepError(platform::Message(kept.Path + ": ") + WriteFailureText(error));
    }
    // Played now, it is the newest whatever the clocks say.
    Write(plan.Own, KeptGames::NumberLine(games.NextNumber()), kept.Path);
    kept.File = std::move(plan.Own);
    return kept;
}

KeptFile NewFile(const StartPlan& plan, const KeptGames& games, std::time_t now) {
    games.MakeFolder();
    const std::uint64_t number = games.NextNumber();
    platform::OwnedFile file = games.Create(now);
    if (!file.Owns()) {
        throw KeepError(platform::Message(platform::Utf8FromPath(file.Path()) + ": ") +
                        (file.Result() == platform::OwnedFile::Outcome::NoLocks
                             ? platform::Tr(NoLocksText)
                             : WriteFailureText(file.Error())));
    }
    KeptFile kept;
    kept.Path = platform::Utf8FromPath(file.Path());
    if (plan.Script.empty()) {
        kept.NumberLine = KeptGames::NumberLine(number);
    } else {
        const std::string copy = plan.Script.substr(0, CompleteLength(plan.Script));
        try {
            Write(file, copy + KeptGames::NumberLine(number), kept.Path);
        } catch (const KeepError&) {
            // Half a copy is nobody's game.
            const std::filesystem::path made = file.Path();
            file.Close();
            std::error_code ignored;
            std::filesystem::remove(made, ignored);
            throw;
        }
        kept.HoldsScript = true;
    }
    // Only now, with this game kept, do the oldest go; the file continued
    // from stays for this game.
    games.Prune(file.Path(), plan.Script.empty() ? std::filesystem::path()
                                                 : platform::PathFromUtf8(plan.ScriptName));
    kept.File = std::move(file);
    return kept;
}

} // namespace

StartPlan PlanStart(const KeepRequest& request, const KeptGames& games) {
    StartPlan plan;
    if (!request.Continue) {
        return plan;
    }
    if (request.ContinueFile.empty()) {
        PlanNewest(games, plan);
        return plan;
    }
    try {
        plan.Script = LoadKeptGame(request.ContinueFile);
        plan.ScriptName = request.ContinueFile;
    } catch (const ContinueError& error) {
        plan.StartupNote = error.what() + std::string(NewGameText);
    }
    return plan;
}

KeptFile BeginKeeping(StartPlan& plan, const KeptGames& games, std::time_t now) {
    if (!plan.BoxNote.Empty()) {
        KeptFile unkept;
        unkept.BoxNote = plan.BoxNote;
        return unkept;
    }
    try {
        return plan.Own.Owns() ? GoOnInOwnFile(plan, games) : NewFile(plan, games, now);
    } catch (const KeepError& error) {
        KeptFile unkept;
        unkept.BoxNote = platform::Tr(UnkeptText) + error.Reason();
        return unkept;
    } catch (const std::exception& error) {
        KeptFile unkept;
        unkept.BoxNote = platform::Tr(UnkeptText) + platform::ErrorMessage(error);
        return unkept;
    }
}

} // namespace app
