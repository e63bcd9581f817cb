#include "app/launch/PageStart.h"

#include "app/keep/ContinuedGame.h"
#include "platform/sdl/LastingLines.h"

#include <regex>

namespace app {

namespace {

// The name the page gives the game's download, after when it began (its
// first line), so that the notes of its restore name what the player knows.
std::string NameOfKeptGame(const std::string& text) {
    static const std::regex began("^# erzfront recording of version [^,\\n]*, "
                                  "(\\d{4}-\\d\\d-\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d) ");
    std::smatch found;
    const std::string first = text.substr(0, text.find('\n'));
    if (!std::regex_search(first, found, began)) {
        return "erzfront.sim";
    }
    return found[1].str() + "_" + found[2].str() + "-" + found[3].str() + "-" + found[4].str() +
           ".sim";
}

} // namespace

StartPlan PlanPageStart() {
    StartPlan plan;
    const auto text = platform::PageContinuedText();
    if (!text) {
        return plan;
    }
    const std::string name = NameOfKeptGame(*text);
    try {
        plan.Script = CheckKeptGame(*text, name);
        plan.ScriptName = name;
    } catch (const ContinueError& error) {
        plan.StartupNote = error.what() + std::string("; a new game starts");
    }
    return plan;
}

KeptFile PageKeptFile(const StartPlan& plan) {
    KeptFile kept;
    kept.HoldsScript = !plan.Script.empty();
    return kept;
}

} // namespace app
