// The window system as a game being restored sees it: while a kept game is
// replayed at full speed nothing reaches the screen, no event of the window
// system reaches the game and the clock is the replay's virtual time; once
// the game stands where it stood, its windows are shown as it left them and
// the clock goes on from there in real time.
#pragma once

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/InputFeed.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {

class RestoringBackend : public platform::Backend {
public:
    // screen: the real window system, which must outlive this backend.
    explicit RestoringBackend(platform::Backend& screen) : m_screen(screen) {}

    bool Restoring() const { return m_restoring; }
    // The virtual clock while restoring; it never goes back.
    void SetRestoreTime(std::int64_t ms);

    // Shows how far the restore is (0 to 1) in the main window's place, as a
    // bar over black, and lets the window system (or the page) show it. The
    // game's own picture is left as it is. Called while no input feed is
    // attached (between the recording's lines). Does nothing once live.
    void ShowProgress(platform::Application& app, double fraction);

    // Ends the restore: the windows the game showed are shown with what it
    // drew, the cursor it set, then the error boxes it raised meanwhile (each
    // text once); from now on everything goes to the screen, and the clock
    // goes on from the restore's time.
    void GoLive(platform::Application& app);

    void OpenWindow(platform::Form& form) override { m_screen.OpenWindow(form); }
    void ShowWindow(platform::Form& form) override;
    void HideWindow(platform::Form& form) override;
    void SetTitle(platform::Form& form) override { m_screen.SetTitle(form); }
    void Present(platform::Form& form, const platform::Rect& changed) override;
    void SetCursor(platform::Form& form, const platform::CursorImage* cursor) override;
    void ShowError(const std::string& caption, const std::string& text) override;
    platform::ScreenSize Screen() const override { return m_screen.Screen(); }
    std::int64_t NowMs() const override;
    std::uint32_t ClockSeed() const override { return m_screen.ClockSeed(); }
    bool WaitEvents(platform::Application& app, std::int64_t deadlineMs) override;
    void PumpEvents(platform::Application& app) override;

private:
    // Stands in for the window system's input while the progress shows:
    // attached, it holds that input back, and it delivers nothing itself.
    struct NoInput : platform::InputFeed {
        void Feed(platform::Application& /*app*/) override {}
        std::int64_t NextDue() const override { return -1; }
    };

    platform::Backend& m_screen;
    NoInput m_noInput;
    bool m_restoring = true;
    std::int64_t m_restoreTime = 0;
    // Live: the screen's clock less the game's.
    std::int64_t m_offset = 0;
    // The windows the game has shown, in the order it showed them.
    std::vector<platform::Form*> m_shown;
    platform::Form* m_cursorForm = nullptr;
    const platform::CursorImage* m_cursor = nullptr;
    std::vector<std::pair<std::string, std::string>> m_errors;
    // The window that shows the progress, once shown.
    platform::Form* m_progressWindow = nullptr;
    std::int64_t m_lastProgress = -1;
};

} // namespace app
