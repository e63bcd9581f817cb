#include "app/script/GameSession.h"

#include "app/forms/PaceSign.h"

#include <utility>

namespace app {

GameSession::GameSession(platform::Backend& backend, platform::TextRenderer& text,
                         render::DataFolder data)
    : m_data(std::move(data)), m_app(backend, text, "erzfront") {}

GameSession::~GameSession() {
    m_app.SetInputFeed(nullptr);
    m_app.SetObserver(nullptr);
    m_app.SetQuietTicks(nullptr);
}

void GameSession::Start(const SessionStart& start) {
    Open(start);
    Show();
}

void GameSession::Open(const SessionStart& start) {
    m_observer = start.Observer;
    std::optional<std::uint32_t> seed = start.Seed;
    if (!seed && m_observer != nullptr) {
        // A recording needs a seed to replay by: one value from the clock,
        // written down first.
        seed = m_app.GetBackend().ClockSeed();
    }
    if (seed) {
        m_app.Rng().SetSeed(*seed);
        m_app.PinClockSeed(*seed);
    }
    if (m_observer != nullptr) {
        m_observer->Opening(m_app, m_data, *seed);
    }
    // The feed's `early` input comes where the start-up lets waiting messages run.
    m_app.SetInputFeed(start.Feed);
    m_form1 = &m_app.CreateForm<TForm1>(m_data);
    m_form2 = &m_app.CreateForm<TForm2>();
    // The loop may sleep past the ticks the game knows to change nothing.
    m_quiet = std::make_unique<QuietGame>(*m_form1, *m_form2);
    m_app.SetQuietTicks(m_quiet.get());
    // Paused or faster, the map pane's corner says so.
    m_app.SetPaceSign(*m_form1, m_form1->Ui().PaintBox1->BoundsInForm(), PaceSignText);
    if (m_observer != nullptr) {
        m_observer->Opened(*m_form1, *m_form2);
    }
}

void GameSession::Show() {
    m_app.ShowMainForm();
    if (m_observer != nullptr) {
        m_observer->Shown();
    }
}

void GameSession::Run() {
    if (!m_app.Terminated()) {
        m_app.Run();
    }
}

} // namespace app
