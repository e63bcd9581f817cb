#include "bench/continue/HourGame.h"

#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/replay/Recorder.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/headless/HeadlessBackend.h"

#include <fstream>
#include <sstream>

namespace bench {

namespace {

// The map pane's top-left corner in the main window's client area.
constexpr int PaneLeft = 3;
constexpr int PaneTop = 22;
// The command buttons' middles in the client area: the first (a factory's
// unit or a robot's headquarters) and the second (a robot's power plant).
constexpr int ButtonTop = 480 + 24;
constexpr int Image3Middle = 184 + 24;
constexpr int Image6Middle = 240 + 24;
constexpr int Image9Middle = 408 + 24;

// The player: every few seconds a look around, every half minute an order.
class Player {
public:
    Player(platform::Application& app, app::TForm1& form) : m_app(app), m_form(form) {}

    void Act(std::int64_t second) {
        // The mouse wanders over the map.
        MoveOverPane(static_cast<int>(100 + (second * 37) % 600),
                     static_cast<int>(50 + (second * 53) % 350));
        if (second % 30 == 10) {
            BuildWithARobot(second / 30);
        } else if (second % 90 == 25) {
            BuyARobot();
        } else if (second % 45 == 40) {
            // A look to the side and back.
            KeyDown(platform::keys::Right);
            KeyDown(platform::keys::Left);
        }
    }

private:
    void MoveOverPane(int x, int y) {
        m_app.MouseMove(m_form, platform::ShiftState::None, PaneLeft + x, PaneTop + y);
    }
    void Click(int x, int y) {
        MoveOverPane(x, y);
        m_app.MouseDown(m_form, platform::MouseButton::Left, platform::ShiftState::None,
                        PaneLeft + x, PaneTop + y);
    }
    void Press(int middle) {
        m_app.MouseMove(m_form, platform::ShiftState::None, middle, ButtonTop);
        m_app.MouseDown(m_form, platform::MouseButton::Left, platform::ShiftState::None, middle,
                        ButtonTop);
    }
    void KeyDown(int key) { m_app.KeyDown(m_form, key, platform::ShiftState::None); }

    // An idle worker robot on the visible map builds on the next free site
    // of a grid: a mine now and then, else a power plant.
    void BuildWithARobot(std::int64_t order) {
        const auto& units = m_form.GetGame().State.Units;
        for (int slot = 1; slot <= units.Size; ++slot) {
            const auto& unit = units[slot];
            if (unit.Kind != 1 || unit.BuildOrder != 0 || unit.X != unit.TargetX ||
                unit.Y != unit.TargetY || unit.X > 740 || unit.Y > 400) {
                continue;
            }
            Click(unit.X + 15, unit.Y + 15);
            Press(order % 4 == 3 ? Image9Middle : Image6Middle);
            const int site = m_nextSite++;
            Click(260 + (site % 8) * 62, 40 + (site / 8 % 6) * 62);
            return;
        }
    }

    // The headquarters makes a worker robot.
    void BuyARobot() {
        Click(75, 75);
        Press(Image3Middle);
    }

    platform::Application& m_app;
    app::TForm1& m_form;
    int m_nextSite = 0;
};

} // namespace

std::string HourGame(const std::filesystem::path& dataFolder, HourGameSize size) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "erzfront-hour-game.sim";
    {
        const render::DataFolder data(dataFolder);
        platform::HeadlessBackend backend;
        platform::GlyphTextRenderer text(art::BuiltinFont());
        platform::Application app(backend, text, "erzfront");
        const std::uint32_t seed = 4711;
        app.PinClockSeed(seed);
        app.Rng().SetSeed(seed);
        std::unique_ptr<app::Recorder> recorder =
            app::Recorder::Create(file.string(), "bench", "an hour made up");
        recorder->WriteHeader(app, data, seed);
        auto& form1 = app.CreateForm<app::TForm1>(data);
        auto& form2 = app.CreateForm<app::TForm2>();
        recorder->Attach(form1, form2);
        app.ShowMainForm();
        recorder->Started();
        Player player(app, form1);
        for (std::int64_t second = 0; second < size.Minutes * 60; ++second) {
            // Every tick of the second, as the message loop delivers them.
            const std::int64_t end = (second + 1) * 1000;
            for (std::int64_t next = app.NextTimerDue(); next >= 0 && next <= end;
                 next = app.NextTimerDue()) {
                backend.AdvanceTo(next);
                app.FireDueTimers(next);
            }
            backend.AdvanceTo(end);
            player.Act(second);
        }
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    std::filesystem::remove(file);
    return content.str();
}

} // namespace bench
