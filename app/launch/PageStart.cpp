#include "app/launch/PageStart.h"

#include "app/keep/ContinuedGame.h"
#include "platform/sdl/LastingLines.h"

namespace app {

namespace {

// The name the page's kept game goes by in notes.
constexpr const char* PageGameName = "Spielstand";

} // namespace

StartPlan PlanPageStart() {
    StartPlan plan;
    const auto text = platform::PageContinuedText();
    if (!text) {
        return plan;
    }
    try {
        plan.Script = CheckKeptGame(*text, PageGameName);
        plan.ScriptName = PageGameName;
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
