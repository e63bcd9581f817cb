#include "app/script/ScriptRunner.h"

#include "app/script/RecordingNotes.h"
#include "app/script/ScriptCheck.h"
#include "app/script/StateJson.h"
#include "app/texts/Language.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/BmpFile.h"
#include "platform/Error.h"
#include "platform/GlyphTextRenderer.h"

#include <istream>
#include <new>
#include <ostream>
#include <utility>

namespace app {

ScriptRunner::ScriptRunner(std::ostream& out, ScriptReport& report, ScriptClock& clock,
                           render::DataFolder data)
    : m_out(out), m_report(report), m_clock(clock), m_data(std::move(data)) {}

ScriptRunner::~ScriptRunner() {
    if (m_app) {
        m_app->SetInputFeed(nullptr);
    }
}

int ScriptRunner::Run(std::istream& script) {
    m_lines = std::make_unique<ScriptLines>(script);
    m_feedsLoop = false;
    m_finished = false;
    while (!m_finished) {
        Continue();
    }
    return m_status;
}

void ScriptRunner::Begin(std::istream& script) {
    m_lines = std::make_unique<ScriptLines>(script);
    m_feedsLoop = true;
    m_finished = false;
    Continue();
}

void ScriptRunner::Feed(platform::Application& /*app*/) {
    if (m_feeding) {
        return;
    }
    m_feeding = true;
    if (m_starting) {
        // The start-up lets waiting messages run: the `early` lines come now.
        RunEarlyLines();
    } else if (!m_finished && m_lines) {
        Continue();
    }
    m_feeding = false;
}

std::int64_t ScriptRunner::NextDue() const {
    return m_finished ? -1 : m_waitingFor;
}

void ScriptRunner::Continue() {
    m_waitingFor = -1;
    while (!m_finished) {
        if (m_app && m_app->Terminated()) {
            Finish(0);
            return;
        }
        if (m_pending) {
            bool waiting = false;
            if (const int status = Reported(m_pending->Line, [&] { waiting = !StepPending(); });
                status != 0) {
                Finish(status);
                return;
            }
            if (waiting) {
                return;
            }
            continue;
        }
        const std::optional<std::string> line = m_lines->Next();
        if (!line) {
            if (m_lines->CutOff()) {
                m_report.Report(CutOffNote(m_lines->Number()));
            }
            Finish(0);
            return;
        }
        if (const int status = RunLine(*line, m_lines->Number()); status != 0) {
            Finish(status);
            return;
        }
    }
}

void ScriptRunner::Finish(int status) {
    m_finished = true;
    m_status = status;
    m_pending.reset();
    m_waitingFor = -1;
    if (m_app) {
        // The game is the player's from here on; a script that drives the
        // game itself ends it with a failing line.
        m_app->SetInputFeed(nullptr);
        if (status != 0 && !m_feedsLoop) {
            m_app->Terminate();
        }
    }
}

void ScriptRunner::Report(DiagnosticKind kind, int line, const std::string& text,
                          platform::Message words) {
    m_report.Report(ScriptDiagnostic{kind, line, text, std::move(words)});
}

template <class F> int ScriptRunner::Reported(int lineNumber, F&& run) {
    // Whatever escapes a command ends the run here, named by its line; the
    // game's own errors went to its error box before they could get here.
    std::string message;
    int reported = lineNumber;
    try {
        run();
        return 0;
    } catch (const ScriptError& error) {
        message = error.Text();
        reported = error.Line() != 0 ? error.Line() : lineNumber;
    } catch (const std::bad_alloc&) {
        message = "out of memory";
    } catch (const std::exception& error) {
        message = std::string("unexpected error: ") + error.what();
    } catch (...) {
        message = "unexpected error";
    }
    Report(DiagnosticKind::Failure, reported, EscapeControls(message));
    return 2;
}

int ScriptRunner::RunLine(const std::string& line, int lineNumber) {
    return Reported(lineNumber, [&] { Execute(line, lineNumber); });
}

void ScriptRunner::Execute(const std::string& line, int lineNumber) {
    const std::optional<ScriptCommand> command = m_parser.Read(line);
    if (!command) {
        CheckComment(line, lineNumber);
        return;
    }
    if (command->Early) {
        m_early.emplace_back(lineNumber, *command);
        return;
    }
    Perform(*command, lineNumber);
    m_lastCommandLine = lineNumber;
    if (m_app) {
        m_app->Flush();
    }
}

void ScriptRunner::CheckComment(const std::string& line, int lineNumber) {
    if (const auto recorded = ReadDataLine(line)) {
        const std::string name = EscapeControls(recorded->Name);
        if (!IsDataFileName(recorded->Name)) {
            // A script may come from anyone: it names no other file to read.
            Report(DiagnosticKind::Note, 0, name + " is none of the game's data files, not read",
                   platform::Tr("%s ist keine Datei des Spiels und wird nicht gelesen", {name}));
            return;
        }
        const DataFingerprint here = FingerprintOf(m_data, recorded->Name);
        if (here.Missing && !recorded->Missing) {
            Report(DiagnosticKind::Note, 0, name + " is missing, the recording had it",
                   platform::Tr("%s fehlt, die Aufzeichnung hatte die Datei", {name}));
        } else if (here != *recorded) {
            Report(DiagnosticKind::Note, 0, name + " differs from the recording",
                   platform::Tr("%s weicht von der Aufzeichnung ab", {name}));
        }
    } else if (const auto digest = ReadStateLine(line)) {
        if (m_form1 != nullptr && !m_stateParted && StateDigest(*m_form1, *m_app) != *digest) {
            // Only the first parting is worth a note: after it everything may differ.
            m_stateParted = true;
            const int after = m_lastCommandLine != 0 ? m_lastCommandLine : lineNumber - 1;
            Report(DiagnosticKind::Note, 0,
                   "state differs from the recording after line " + std::to_string(after),
                   platform::Tr("Der Spielstand weicht nach Zeile %s von der Aufzeichnung ab",
                                {std::to_string(after)}));
        }
    }
}

void ScriptRunner::Perform(const ScriptCommand& command, int lineNumber) {
    switch (command.Kind) {
    case Verb::Screen:
        m_clock.SetScreen(command.Screen);
        break;
    case Verb::Language:
        m_scriptLanguage = command.Name;
        break;
    case Verb::Seed:
        m_seed = command.Seed;
        if (m_app) {
            m_app->Rng().SetSeed(m_seed);
            m_app->PinClockSeed(m_seed);
        }
        break;
    case Verb::Start:
        Start();
        break;
    case Verb::Tick:
        if (command.Timer == TimerId::Backdrop && !m_form2->Timer1().Enabled()) {
            break;
        }
        m_pending = Pending{command, command.Count, 0, lineNumber};
        StepPending();
        break;
    case Verb::Run:
        m_pending = Pending{command, 0, m_clock.Now() + command.Count, lineNumber};
        StepPending();
        break;
    case Verb::Click:
        Click(command);
        break;
    case Verb::Move:
        Move(command);
        break;
    case Verb::Press:
        Press(command);
        break;
    case Verb::Hover:
        Hover(command);
        break;
    case Verb::Key:
        Key(command);
        break;
    case Verb::Paint:
        Paint(command);
        break;
    case Verb::Dump:
        Dump();
        break;
    case Verb::Snap:
        Snap(command);
        break;
    }
}

bool ScriptRunner::StepPending() {
    Pending& pending = *m_pending;
    if (pending.Command.Kind == Verb::Tick) {
        platform::Timer& timer = TimerFor(pending.Command.Timer);
        while (pending.Remaining > 0 && !m_app->Terminated()) {
            if (!DeliverTick(timer, TickWait::ForDeadline)) {
                m_waitingFor = timer.NextDue();
                return false;
            }
            --pending.Remaining;
        }
    } else {
        for (;;) {
            // Only timers: the script's mouse never rests, so no tooltip is pending.
            const std::int64_t next = m_app->NextTimerDue();
            if (next < 0 || next > pending.End || m_app->Terminated()) {
                break;
            }
            if (!m_clock.Reach(next)) {
                m_waitingFor = next;
                return false;
            }
            m_app->FireDueTimers(next);
        }
        if (!m_app->Terminated() && !m_clock.Reach(pending.End)) {
            m_waitingFor = pending.End;
            return false;
        }
    }
    m_pending.reset();
    m_waitingFor = -1;
    return true;
}

void ScriptRunner::Start() {
    // The language fills the window layer's lookup before any window opens.
    const std::optional<std::string>& chosen =
        m_chosenLanguage ? m_chosenLanguage : PlayersLanguage();
    ShowLanguage(chosen.value_or(m_scriptLanguage.value_or(std::string(DefaultLanguage))));
    m_text = std::make_unique<platform::GlyphTextRenderer>(art::BuiltinFont());
    m_session = std::make_unique<GameSession>(m_clock.GetBackend(), *m_text, m_data);
    m_app = &m_session->App();
    m_clock.FollowGame(*m_app);
    // A script the message loop runs keeps the window system's input back
    // until it is over; a script that ended before `start` gives the game to
    // the player at once.
    const bool feeding = m_feedsLoop && !m_finished;
    // The `early` lines run where the start-up lets waiting messages run.
    m_starting = true;
    m_session->Open(SessionStart{m_seed, nullptr, this});
    m_form1 = m_session->MainForm();
    m_form2 = m_session->Backdrop();
    m_session->Show();
    m_starting = false;
    // A start-up that failed before its message pump never ran them: they come now.
    RunEarlyLines();
    if (!feeding) {
        m_app->SetInputFeed(nullptr);
    }
    if (m_earlyError) {
        throw ScriptError(*m_earlyError);
    }
}

void ScriptRunner::RunEarlyLines() {
    std::vector<std::pair<int, ScriptCommand>> lines;
    lines.swap(m_early);
    for (const auto& [number, command] : lines) {
        if (m_earlyError) {
            return;
        }
        // Called from inside the start-up's show handler, whose guard would
        // take a script error for the game's own: keep it for after start.
        try {
            if (command.Kind == Verb::Tick) {
                // Held back at start-up, they arrived when the pump let them:
                // at once, without waiting for their deadline.
                if (command.Timer != TimerId::Backdrop || m_form2->Timer1().Enabled()) {
                    platform::Timer& timer = TimerFor(command.Timer);
                    for (std::int64_t i = 0; i < command.Count && !m_app->Terminated(); ++i) {
                        DeliverTick(timer, TickWait::AtOnce);
                    }
                }
            } else {
                Perform(command, number);
            }
            m_app->Flush();
        } catch (const ScriptError& error) {
            m_earlyError.emplace(error.Text(), number);
        }
    }
}

platform::Timer& ScriptRunner::TimerFor(TimerId timer) {
    switch (timer) {
    case TimerId::Timer1:
        return m_form1->Timer1();
    case TimerId::Timer2:
        return m_form1->Timer2();
    case TimerId::Animate:
        return m_form1->Animate();
    case TimerId::Backdrop:
        break;
    }
    return m_form2->Timer1();
}

bool ScriptRunner::DeliverTick(platform::Timer& timer, TickWait wait) {
    if (!m_clock.TickReady(timer, wait)) {
        return false;
    }
    m_app->FireTimer(timer);
    m_app->Flush();
    return true;
}

void ScriptRunner::Click(const ScriptCommand& c) {
    platform::PaintBox& pane = *m_form1->Ui().PaintBox1;
    m_app->Guard([&] { pane.OnMouseDown(pane, c.Button, c.Shift, c.X, c.Y); });
}

void ScriptRunner::Move(const ScriptCommand& c) {
    platform::PaintBox& pane = *m_form1->Ui().PaintBox1;
    m_app->Guard([&] { pane.OnMouseMove(pane, platform::ShiftState::None, c.X, c.Y); });
}

void ScriptRunner::Press(const ScriptCommand& c) {
    platform::Control* control = m_form1->FindControl(c.Name);
    m_app->Guard([&] {
        control->OnMouseDown(*control, c.Button, platform::ShiftState::None, control->Width() / 2,
                             control->Height() / 2);
    });
}

void ScriptRunner::Hover(const ScriptCommand& c) {
    platform::Control* control = m_form1->FindControl(c.Name);
    m_app->Guard([&] {
        control->OnMouseMove(*control, platform::ShiftState::None, control->Width() / 2,
                             control->Height() / 2);
    });
}

void ScriptRunner::Key(const ScriptCommand& c) {
    // Straight to the window, as the other inputs go straight to their
    // controls: the application holds the window system's keys back meanwhile.
    m_app->Guard([&] { m_form1->KeyDown(c.Key, platform::ShiftState::None); });
}

void ScriptRunner::Paint(const ScriptCommand& c) {
    m_form1->Invalidate(c.Area.value_or(m_form1->Surface().Bounds()));
}

void ScriptRunner::Dump() {
    m_out << DumpState(*m_form1, *m_app) << '\n' << std::flush;
    // A full disk or a closed pipe: the dump is lost, and the run must not
    // end as if it had been delivered.
    if (!m_out) {
        throw ScriptError("the dump could not be written to standard output");
    }
}

void ScriptRunner::Snap(const ScriptCommand& c) {
    // The world and the backdrop are written as they are; only the window
    // gets a copy, to draw the tooltip over.
    platform::Bitmap window;
    const platform::Bitmap* picture = nullptr;
    switch (c.Snap) {
    case SnapTarget::World:
        picture = &m_form1->Ui().Image1->Picture();
        break;
    case SnapTarget::Window: {
        m_app->Flush();
        window = m_form1->Surface();
        platform::Canvas canvas(window);
        m_form1->PaintHint(canvas, m_app->Text());
        picture = &window;
        break;
    }
    case SnapTarget::Backdrop:
        picture = &m_form2->Surface();
        break;
    }
    try {
        platform::SaveBmp(*picture, c.Name);
    } catch (const platform::Error& error) {
        throw ScriptError(error.what());
    }
}

} // namespace app
