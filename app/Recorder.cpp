#include "app/Recorder.h"

#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/sim/ScriptRunner.h"
#include "platform/Utf8Names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace app {

namespace {

std::string ButtonWord(platform::MouseButton button) {
    switch (button) {
    case platform::MouseButton::Right:
        return "right";
    case platform::MouseButton::Middle:
        return "middle";
    case platform::MouseButton::Left:
        break;
    }
    return "left";
}

std::string KeyWord(int key) {
    switch (key) {
    case platform::keys::Left:
        return "Left";
    case platform::keys::Up:
        return "Up";
    case platform::keys::Right:
        return "Right";
    case platform::keys::Down:
        return "Down";
    case platform::keys::F5:
        return "F5";
    default:
        return std::to_string(key);
    }
}

std::string Point(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

} // namespace

Recorder::Recorder(std::string path) : m_path(std::move(path)) {
    m_file = platform::OpenFile(m_path, "wb");
    if (m_file == nullptr) {
        throw RecordError("cannot create " + m_path + ": " + std::strerror(errno));
    }
}

Recorder::~Recorder() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

void Recorder::WriteHeader(const std::string& version, const std::string& date,
                           platform::ScreenSize screen, std::uint32_t seed) {
    Line(std::string(RecordingMark) + " of version " + version + ", " + date);
    Line("screen " + Point(screen.Width, screen.Height));
    // The simulator reads a seed as a signed 32-bit number with the same bits.
    Line("seed " + std::to_string(static_cast<std::int32_t>(seed)));
}

void Recorder::Attach(platform::Application& app, TForm1& form1, TForm2& form2) {
    m_form1 = &form1;
    m_form2 = &form2;
    app.SetObserver(this);
}

void Recorder::Started() {
    m_started = true;
    Line("start");
}

void Recorder::TimerTick(const platform::Timer& timer) {
    if (&timer == &m_form1->Timer1()) {
        Command("timer1");
    } else if (&timer == &m_form1->Timer2()) {
        Command("timer2");
    } else if (&timer == &m_form1->Animate()) {
        Command("animate");
    } else if (&timer == &m_form2->Timer1()) {
        Command("backdrop");
    }
}

void Recorder::MouseDown(const platform::Control& control, platform::MouseButton button,
                         platform::ShiftState shift, int x, int y) {
    // Only the map pane's handler reads the point and Shift; the buttons' reads the button.
    if (&control == m_form1->Ui().PaintBox1) {
        std::string line = "click " + Point(x, y);
        if (button != platform::MouseButton::Left) {
            line += " " + ButtonWord(button);
        }
        if (platform::HasShift(shift)) {
            line += " shift";
        }
        Command(line);
    } else if (IsCommandButton(control)) {
        const std::string suffix =
            button == platform::MouseButton::Left ? "" : " " + ButtonWord(button);
        Command("press " + control.Name() + suffix);
    }
}

void Recorder::MouseMove(const platform::Control& control, platform::ShiftState /*shift*/, int x,
                         int y) {
    if (&control == m_form1->Ui().PaintBox1) {
        Command("move " + Point(x, y));
    } else if (IsCommandButton(control) || &control == m_form1->Ui().Panel1 ||
               &control == m_form1->Ui().Shape1) {
        Command("hover " + control.Name());
    }
}

void Recorder::KeyDown(const platform::Form& form, int key, platform::ShiftState /*shift*/) {
    if (&form == m_form1) {
        Command("key " + KeyWord(key));
    }
}

void Recorder::Repaint(const platform::Form& form, const platform::Rect& area) {
    if (&form != m_form1) {
        return;
    }
    if (area == form.Surface().Bounds()) {
        Command("paint");
    } else {
        Command("paint " + Point(area.Left, area.Top) + " " + Point(area.Right, area.Bottom));
    }
}

bool Recorder::IsCommandButton(const platform::Control& control) const {
    const auto buttons = m_form1->Ui().CommandButtons();
    return std::find(buttons.begin(), buttons.end(), &control) != buttons.end();
}

void Recorder::Command(const std::string& command) {
    Line(m_started ? command : "early " + command);
}

void Recorder::Line(const std::string& line) {
    if (m_file == nullptr) {
        return;
    }
    const std::string text = line + "\n";
    // One write a line, at once: the script on disk is never more than a line behind.
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size() ||
        std::fflush(m_file) != 0) {
        std::fprintf(stderr, "erzfront: recording to %s stopped: %s\n", m_path.c_str(),
                     std::strerror(errno));
        std::fclose(m_file);
        m_file = nullptr;
    }
}

std::string RecordingDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

} // namespace app
