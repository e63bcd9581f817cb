// Writes a session of the real game as a simulator script while it is played:
// the header (the version, the files the game read, the screen, the seed),
// then every tick and input that reaches a game handler, in the order they
// arrive, with a digest of the game's state at most every ten seconds of game
// time when it changed. A stretch of ticks that a replay's `run` would
// deliver in the same order is one `run MS` line. Lines are written at the
// latest at the end of each turn of the loop, so that a game that dies
// leaves a script that replays up to that moment. The same lines may go to several
// files: the one --record names and the game kept in the state folder.
#pragma once

#include "app/script/GameSession.h"
#include "app/script/ScriptCommand.h"
#include "platform/Application.h"
#include "platform/Message.h"
#include "platform/OwnedFile.h"
#include "render/DataFolder.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class TForm1;
class TForm2;

// The recording's file cannot be created, or may not be replaced.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Recorder : public platform::DeliveryObserver, public SessionObserver {
public:
    // Throws RecordError naming the file and the reason when Create would
    // refuse it: a file that is not a recording, or one that a game that
    // runs is recording. Changes nothing; for a start to ask before it opens
    // any window.
    static void CheckTarget(const std::string& path);

    // Creates the file, or replaces an earlier recording, and owns it until
    // the recorder ends. Any other file that exists under the name is left
    // as it is: throws RecordError naming the file and the reason. The
    // version and the date go into the first line.
    static std::unique_ptr<Recorder> Create(const std::string& path, const std::string& version,
                                            const std::string& date);

    // How a file's failing write is told: in the game's error box as the
    // game's own errors are (and in its log), or in the box alone, so that
    // the game's state, which a recording's digests cover, stays as it was.
    enum class StopNotice { GameError, BoxOnly };

    // Writes to no file yet (AddFile adds them); the version and the date go
    // into the first line.
    Recorder(std::string version, std::string date);
    // Writes to the file owned under that name (taken over; closed at the end).
    Recorder(std::string path, platform::OwnedFile file, std::string version, std::string date);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The first lines: a comment with the version and the date, one with
    // each file the game reads at start from the data folder, the screen the
    // forms are placed on and the seed every seeding from the clock uses.
    // From now on a failing write is shown in the application's error box.
    void WriteHeader(platform::Application& app, const render::DataFolder& data,
                     std::uint32_t seed);
    // From now on the application's deliveries to these windows are written;
    // until Started they are held for the start-up's message pump (`early`).
    void Attach(TForm1& form1, TForm2& form2);
    // The main window is shown: writes `start`.
    void Started();

    // A session's start-up: the header, the windows attached, `start`.
    void Opening(platform::Application& app, const render::DataFolder& data,
                 std::uint32_t seed) override {
        WriteHeader(app, data, seed);
    }
    void Opened(TForm1& form1, TForm2& form2) override { Attach(form1, form2); }
    void Shown() override { Started(); }
    // Hands a written line (with its line end) on to a second store, e.g.
    // the page's; returns the reason when it failed, else an empty string.
    using Mirror = std::function<std::string(const std::string& text)>;

    // Writes every line to this file as well (taken over; closed at the end),
    // and hands it to the mirror if one is given (a file that owns nothing
    // leaves the mirror alone to keep the lines); when a write fails there,
    // that file ends and stoppedText and the reason are told once.
    // numberLine: a line (with its end) this file alone gets after the
    // recording's first line, the kept game's number.
    void AddFile(std::string path, platform::OwnedFile file, std::string stoppedText,
                 StopNotice notice, Mirror mirror = {}, std::string numberLine = {});
    // Goes on with a game that a replay brought to where a recording left
    // it: no header and no `start`, the next line is the next delivery.
    void Resume(platform::Application& app, TForm1& form1, TForm2& form2);
    // Whether the recording still goes on (in any file).
    bool Writing() const;

    void TimerTick(const platform::Timer& timer) override;
    void MouseDown(const platform::Control& control, platform::MouseButton button,
                   platform::ShiftState shift, int x, int y) override;
    void MouseMove(const platform::Control& control, platform::ShiftState shift, int x,
                   int y) override;
    void KeyDown(const platform::Form& form, int key, platform::ShiftState shift) override;
    void Repaint(const platform::Form& form, const platform::Rect& area) override;
    // Writes the stretch of ticks waiting to become a `run` line.
    void TurnDone() override;

    // How often at most, in the game's milliseconds, the state's digest is noted.
    static constexpr std::int64_t StateNoteInterval = 10000;

private:
    // Writes a command; before Started, as an `early` line. The ticks
    // waiting for a `run` line go first, then the state's digest if due.
    void Command(ScriptCommand command);
    // The timers a replay of the file would have, from the game's as they
    // stand; from now on ticks may go into `run` lines.
    void FollowTimers(std::int64_t now, bool fresh);
    // Takes a tick into the waiting `run` when the replay's copy of the
    // timers would deliver exactly this one next; false when it would not.
    bool TakeIntoRun(int timer);
    // Writes the waiting run: as one line where the replay delivers exactly
    // its ticks, the ticks at its end as lines of their own where a `run`
    // would deliver more ticks at that moment.
    void WriteRun();
    void NoteStateIfDue();
    void Line(const std::string& line);
    struct Output {
        std::string Path;
        platform::OwnedFile File;
        std::string StoppedText;
        StopNotice Notice = StopNotice::GameError;
        Mirror Also;
        std::string AfterFirstLine;
        bool Stopped = false;
    };
    // Tells the player once that writing the file stopped, and why.
    void Stopped(Output& output, const platform::Message& reason);

    std::vector<Output> m_outputs;
    std::string m_version;
    std::string m_date;
    platform::Application* m_app = nullptr;
    TForm1* m_form1 = nullptr;
    TForm2* m_form2 = nullptr;
    bool m_started = false;
    std::int64_t m_nextStateNote = 0;
    std::string m_lastStateNote;

    // The timers as a replay of the lines written so far would have them,
    // in creation order (Timer1, Timer2, animate, backdrop): moved only by
    // `run` lines, as a replay's single tick lines move no deadline.
    struct ReplayTimer {
        std::int64_t Due = 0;
        std::int64_t Interval = 1;
        bool Enabled = false;
    };
    std::array<ReplayTimer, 4> m_replay{};
    std::int64_t m_replayNow = 0;
    bool m_following = false;
    // The run waiting to be written: from m_replayNow to RunEnd, where the
    // Tail ticks came; PreviousEnd is the time of the ticks before them.
    bool m_runWaiting = false;
    std::int64_t m_runEnd = 0;
    std::int64_t m_runPreviousEnd = 0;
    std::vector<int> m_runTail;
};

// The date and time now, as a recording's first line gives it (UTC).
std::string RecordingDate();

// The reason of a failed write, in the game's words: German for the reasons a
// player meets (a full disk, a removed drive), the system's text otherwise.
platform::Message WriteFailureText(int error);

} // namespace app
