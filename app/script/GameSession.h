// One game from its start-up on, whoever drives it: the player in the window
// (maybe recorded), a script replayed there, or the simulator. It holds the
// application and the two windows, starts them in the one order the game has
// always started in, and gives the windows the data folder they read the
// level and the pictures from.
#pragma once

#include "app/forms/QuietGame.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/InputFeed.h"
#include "platform/TextRenderer.h"
#include "render/DataFolder.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace app {

// Told of a session's start-up as it goes: a recorder writes the game from
// its start on through this, and the session knows no more of it.
class SessionObserver {
public:
    virtual ~SessionObserver() = default;
    // The seed is set and nothing is made yet.
    virtual void Opening(platform::Application& app, const render::DataFolder& data,
                         std::uint32_t seed) = 0;
    // The two windows are made; the main window is not shown yet.
    virtual void Opened(TForm1& form1, TForm2& form2) = 0;
    // The main window is shown.
    virtual void Shown() = 0;
};

// How a session starts.
struct SessionStart {
    // The seed the generator starts from and every later seeding from the
    // clock uses; none: the clock's own, as an unrecorded game has it.
    std::optional<std::uint32_t> Seed;
    // Told of the start-up, and needs a seed to be chosen (a recording
    // replays by it). It must outlive the session; nullptr: none.
    SessionObserver* Observer = nullptr;
    // Delivers held-back input (a script's `early` lines) where the start-up
    // lets waiting messages run; stays attached after the start, holding the
    // window system's input back until it detaches. nullptr: none.
    platform::InputFeed* Feed = nullptr;
};

class GameSession {
public:
    GameSession(platform::Backend& backend, platform::TextRenderer& text, render::DataFolder data);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Open, then Show: the whole start-up up to the message loop.
    void Start(const SessionStart& start);
    // The first part: the seed, the recording's header, the main window and
    // the backdrop made (the backdrop shows itself); the feed attached.
    void Open(const SessionStart& start);
    // The second part: the main window shown (its show handler reads the
    // data), then the recording's `start`.
    void Show();

    // Runs the message loop until the main window is closed.
    void Run();

    platform::Application& App() { return m_app; }
    const platform::Application& App() const { return m_app; }
    // The windows, once opened.
    TForm1* MainForm() const { return m_form1; }
    TForm2* Backdrop() const { return m_form2; }
    const render::DataFolder& Data() const { return m_data; }

private:
    render::DataFolder m_data;
    platform::Application m_app;
    TForm1* m_form1 = nullptr;
    TForm2* m_form2 = nullptr;
    SessionObserver* m_observer = nullptr;
    std::unique_ptr<QuietGame> m_quiet;
};

} // namespace app
