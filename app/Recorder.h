// Writes a session of the real game as a simulator script while it is played:
// the header, then every tick and input that reaches a game handler, one line
// each, in the order they arrive, each flushed as it is written so that a game
// that dies leaves a script that replays up to that moment.
#pragma once

#include "platform/Application.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace app {

class TForm1;
class TForm2;

// The recording's file cannot be created.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Recorder : public platform::DeliveryObserver {
public:
    // Creates (or empties) the file; throws RecordError naming the file and the reason.
    explicit Recorder(std::string path);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The first lines: a comment with the version and the date, the screen
    // and the seed every seeding from the clock uses.
    void WriteHeader(const std::string& version, const std::string& date,
                     platform::ScreenSize screen, std::uint32_t seed);
    // From now on the application's deliveries to these windows are written;
    // until Started they are held for the start-up's message pump (`early`).
    void Attach(platform::Application& app, TForm1& form1, TForm2& form2);
    // The main window is shown: writes `start`.
    void Started();

    void TimerTick(const platform::Timer& timer) override;
    void MouseDown(const platform::Control& control, platform::MouseButton button,
                   platform::ShiftState shift, int x, int y) override;
    void MouseMove(const platform::Control& control, platform::ShiftState shift, int x,
                   int y) override;
    void KeyDown(const platform::Form& form, int key, platform::ShiftState shift) override;
    void Repaint(const platform::Form& form, const platform::Rect& area) override;

private:
    // Writes a command; before Started, as an `early` line.
    void Command(const std::string& command);
    void Line(const std::string& line);
    bool IsCommandButton(const platform::Control& control) const;

    std::string m_path;
    std::FILE* m_file = nullptr;
    TForm1* m_form1 = nullptr;
    TForm2* m_form2 = nullptr;
    bool m_started = false;
};

// The date and time now, as a recording's first line gives it (UTC).
std::string RecordingDate();

} // namespace app
