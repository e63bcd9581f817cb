/*
 * Turns a game into script lines as it is played and hands each line to every output still
 * working. As the application's observer it writes input as a command at once, but holds timer
 * ticks back and merges them into one run while they come in the order a replay would deliver by
 * itself. For this it keeps a model of the replay's timers, and a command first flushes the
 * waiting run, so lines keep the order of play. A new game needs WriteHeader, Attach and Started
 * in that order; a restored one enters through Resume. An output that fails is dropped alone.
 */
#include "app/replay/Recorder.h"

#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/replay/TimeText.h"
#include "app/script/RecordingNotes.h"
#include "app/script/ScriptParser.h"
#include "app/texts/Language.h"
#include "platform/Error.h"
#include "platform/Utf8Names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace app {

namespace {

constexpr std::string_view StoppedText = platform::TextId("Die Aufzeichnung ist abgebrochen: ");

// Throws RecordError when a file exists under the name that is not a
// recording: a slip such as `--record lev1.dat` must not empty the level.
void RefuseOtherFiles(const std::string& path) {
    const std::filesystem::path name = platform::PathFromUtf8(path);
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    // Tested before the error code, which may be set for a missing name too; a name that is free
    // is no reason to refuse.
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    if (error || status.type() != std::filesystem::file_type::regular) {
        throw RecordError(path + " exists and is not a recording; it is left as it is");
    }
    std::ifstream file(name, std::ios::binary);
    // Only as many bytes as the mark has are read, so a long recording costs no more to check than
    // a short one. A file shorter than the mark fails the size test below and is refused.
    std::string start(std::char_traits<char>::length(RecordingMark), '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    const auto read = static_cast<std::size_t>(file.gcount());
    // An empty file holds nothing that could be lost.
    if (read == 0 && file.eof()) {
        return;
    }
    if (read != start.size() || start != RecordingMark) {
        throw RecordError(path + " exists and is not a recording; it is left as it is");
    }
}

} // namespace

// Looks without creating or emptying anything, so it can run before a window opens. Create checks
// again, because the file may have changed or been taken by then.
void Recorder::CheckTarget(const std::string& path) {
    RefuseOtherFiles(path);
    if (platform::OwnedFile::Held(platform::PathFromUtf8(path))) {
        throw RecordError(path + " is being recorded by a game that runs; it is left as it is");
    }
}

std::unique_ptr<Recorder> Recorder::Create(const std::string& path, const std::string& version,
                                           const std::string& date) {
    // The order protects the file: first its content is checked, then it is opened and its lock
    // taken, and only then is it emptied. Emptying it earlier would wipe the recording of another
    // game that still holds it.
    RefuseOtherFiles(path);
    platform::OwnedFile file = platform::OwnedFile::OpenAlways(platform::PathFromUtf8(path));
    if (file.Result() == platform::OwnedFile::Outcome::Taken) {
        throw RecordError(path + " is being recorded by a game that runs; it is left as it is");
    }
    // A file system without locks still records: the file is the player's choice.
    if (!file.Owns() && file.Result() != platform::OwnedFile::Outcome::NoLocks) {
        throw RecordError("cannot create " + path + ": " + std::strerror(file.Error()));
    }
    if (file.Result() == platform::OwnedFile::Outcome::NoLocks) {
        file = platform::OwnedFile::Unlocked(platform::PathFromUtf8(path));
        if (!file.Owns()) {
            throw RecordError("cannot create " + path + ": " + std::strerror(file.Error()));
        }
    }
    if (const int error = file.Truncate(0); error != 0) {
        throw RecordError("cannot empty " + path + ": " + std::strerror(error));
    }
    return std::make_unique<Recorder>(path, std::move(file), version, date);
}

Recorder::Recorder(std::string version, std::string date)
    : m_version(std::move(version)), m_date(std::move(date)) {}

Recorder::Recorder(std::string path, platform::OwnedFile file, std::string version,
                   std::string date)
    : Recorder(std::move(version), std::move(date)) {
    AddFile(std::move(path), std::move(file), std::string(StoppedText), StopNotice::GameError);
}

// Catches everything, since an exception leaving a destructor would end the program. Only the
// waiting run is written; a state note would have to read the forms.
Recorder::~Recorder() {
    // The ticks delivered last still reach the file.
    try {
        if (m_started && Writing()) {
            WriteRun();
        }
    } catch (...) {
    }
}

void Recorder::AddFile(std::string path, platform::OwnedFile file, std::string stoppedText,
                       StopNotice notice, Mirror mirror, std::string numberLine) {
    // Worked out before file and mirror are moved from. An output with neither starts out stopped,
    // so Writing() doesn't count it and Line passes it over.
    const bool lines = file.Owns() || mirror;
    m_outputs.push_back(Output{std::move(path), std::move(file), std::move(stoppedText), notice,
                               std::move(mirror), std::move(numberLine), !lines});
}

bool Recorder::Writing() const {
    return std::any_of(m_outputs.begin(), m_outputs.end(),
                       [](const Output& output) { return !output.Stopped; });
}

// Writes neither header nor start line, as the game is already under way. The timers are taken
// over with their present deadlines instead of starting afresh.
void Recorder::Resume(platform::Application& app, TForm1& form1, TForm2& form2) {
    m_app = &app;
    m_started = true;
    Attach(form1, form2);
    m_nextStateNote = app.GameNowMs() + StateNoteInterval;
    // The restore was a replay of the file: its timers are the replay's.
    FollowTimers(app.GameNowMs(), false);
}

void Recorder::FollowTimers(std::int64_t now, bool fresh) {
    // The order has to match the values of TimerId: TakeIntoRun and WriteRun use a timer's id as
    // its index in m_replay.
    const platform::Timer* timers[] = {&m_form1->Timer1(), &m_form1->Timer2(), &m_form1->Animate(),
                                       &m_form2->Timer1()};
    for (std::size_t i = 0; i < m_replay.size(); ++i) {
        const platform::Timer& timer = *timers[i];
        // A replay starts its clock at 0 at `start`, where every timer is one interval away.
        m_replay[i] = ReplayTimer{fresh ? timer.Interval() : timer.NextDue(), timer.Interval(),
                                  timer.Enabled()};
    }
    m_replayNow = fresh ? 0 : now;
    m_following = true;
    m_runWaiting = false;
}

// Returns true when the tick is the one a replay would deliver next, and books it into the waiting
// run. Otherwise it changes nothing, and TimerTick writes the tick as a line of its own.
bool Recorder::TakeIntoRun(int timer) {
    // The replay's next tick: the earliest deadline, ties in creation order.
    int next = -1;
    for (int i = 0; i < static_cast<int>(m_replay.size()); ++i) {
        const ReplayTimer& t = m_replay[static_cast<std::size_t>(i)];
        // The strict comparison leaves a tie with the lower index.
        if (t.Enabled && (next < 0 || t.Due < m_replay[static_cast<std::size_t>(next)].Due)) {
            next = i;
        }
    }
    if (next != timer) {
        return false;
    }
    ReplayTimer& t = m_replay[static_cast<std::size_t>(timer)];
    if (!m_runWaiting) {
        m_runWaiting = true;
        m_runPreviousEnd = m_replayNow;
        m_runEnd = t.Due;
        m_runTail.clear();
    } else if (t.Due != m_runEnd) {
        m_runPreviousEnd = m_runEnd;
        m_runEnd = t.Due;
        m_runTail.clear();
    }
    m_runTail.push_back(timer);
    // Moves the deadline in the model of the replay, not that of the game's timer.
    t.Due += t.Interval;
    // The backdrop's one tick switches its timer off.
    if (timer == static_cast<int>(TimerId::Backdrop)) {
        t.Enabled = false;
    }
    return true;
}

// Say Timer1 has interval 50, Timer2 has 100, and the clock starts at 0. After Timer1 at 50 and
// 100 and Timer2 at 100, nothing is left due at 100 and one run of 100 is written. If the flush
// comes before Timer2's tick, that timer is still due at 100: Timer1's deadline goes back from 150
// to 100, and the lines are a run of 50 and a single Timer1 tick.
void Recorder::WriteRun() {
    if (!m_runWaiting) {
        return;
    }
    m_runWaiting = false;
    const bool moreAtEnd = std::any_of(m_replay.begin(), m_replay.end(), [&](const ReplayTimer& t) {
        return t.Enabled && t.Due == m_runEnd;
    });
    std::vector<int> singles;
    std::int64_t end = m_runEnd;
    if (moreAtEnd) {
        // A run to the end would deliver those too: it stops before the
        // ticks of that moment, which go on lines of their own and move no
        // deadline of the replay.
        for (const int timer : m_runTail) {
            ReplayTimer& t = m_replay[static_cast<std::size_t>(timer)];
            t.Due -= t.Interval;
            if (timer == static_cast<int>(TimerId::Backdrop)) {
                t.Enabled = true;
            }
        }
        singles = m_runTail;
        end = m_runPreviousEnd;
    }
    // Count is a length of time, not an end point. With no time to cover there is no run line, as
    // when the ticks taken back were the first since the last run.
    if (end > m_replayNow) {
        ScriptCommand run(Verb::Run);
        run.Count = end - m_replayNow;
        Line(FormatCommand(run));
        m_replayNow = end;
    }
    for (const int timer : singles) {
        ScriptCommand tick(Verb::Tick);
        tick.Timer = static_cast<TimerId>(timer);
        Line(FormatCommand(tick));
    }
}

// The run goes first, so that a state note stands after the ticks that led to that state.
void Recorder::TurnDone() {
    if (m_started && Writing()) {
        WriteRun();
        NoteStateIfDue();
    }
}

// Sets m_app, which Attach needs and without which Stopped can report only to standard error.
void Recorder::WriteHeader(platform::Application& app, const render::DataFolder& data,
                           std::uint32_t seed) {
    m_app = &app;
    // This has to be the first line: RefuseOtherFiles knows a recording by the mark at its start,
    // and Line puts an output's AfterFirstLine text behind it. NameOfKeptGame also reads the date
    // after the comma.
    Line(std::string(RecordingMark) + " of version " + m_version + ", " + m_date);
    for (const std::string& name : DataFileNames()) {
        Line(FormatDataLine(FingerprintOf(data, name)));
    }
    ScriptCommand screen(Verb::Screen);
    screen.Screen = app.Screen();
    Line(FormatCommand(screen));
    ScriptCommand seeding(Verb::Seed);
    seeding.Seed = seed;
    Line(FormatCommand(seeding));
    // German, the game's own, goes unsaid: such recordings stay as they were.
    if (ShownLanguage() != DefaultLanguage) {
        ScriptCommand language(Verb::Language);
        language.Name = ShownLanguage();
        Line(FormatCommand(language));
    }
}

void Recorder::Attach(TForm1& form1, TForm2& form2) {
    m_form1 = &form1;
    m_form2 = &form2;
    m_app->SetObserver(this);
}

// Commands before this call are marked Early. The start line sets the replay's clock to 0, so the
// model of its timers starts over with it.
void Recorder::Started() {
    m_started = true;
    Line(FormatCommand(ScriptCommand(Verb::Start)));
    m_nextStateNote = m_app->GameNowMs() + StateNoteInterval;
    FollowTimers(0, true);
}

void Recorder::TimerTick(const platform::Timer& timer) {
    ScriptCommand tick(Verb::Tick);
    if (&timer == &m_form1->Timer1()) {
        tick.Timer = TimerId::Timer1;
    } else if (&timer == &m_form1->Timer2()) {
        tick.Timer = TimerId::Timer2;
    } else if (&timer == &m_form1->Animate()) {
        tick.Timer = TimerId::Animate;
    } else if (&timer == &m_form2->Timer1()) {
        tick.Timer = TimerId::Backdrop;
    } else {
        return;
    }
    // TakeIntoRun comes last because it changes the model; it must not run for a tick that can't
    // be recorded or comes before the start.
    if (m_started && m_following && Writing() && TakeIntoRun(static_cast<int>(tick.Timer))) {
        return;
    }
    Command(tick);
}

void Recorder::MouseDown(const platform::Control& control, platform::MouseButton button,
                         platform::ShiftState shift, int x, int y) {
    // Only the map pane's handler reads the point and Shift; the buttons' reads the button.
    if (&control == m_form1->Ui().PaintBox1) {
        ScriptCommand click(Verb::Click);
        click.X = x;
        click.Y = y;
        click.Button = button;
        click.Shift =
            platform::HasShift(shift) ? platform::ShiftState::Shift : platform::ShiftState::None;
        Command(click);
    } else if (IsCommandButtonName(control.Name())) {
        ScriptCommand press(Verb::Press);
        press.Name = control.Name();
        press.Button = button;
        Command(press);
    }
}

void Recorder::MouseMove(const platform::Control& control, platform::ShiftState /*shift*/, int x,
                         int y) {
    if (&control == m_form1->Ui().PaintBox1) {
        ScriptCommand move(Verb::Move);
        move.X = x;
        move.Y = y;
        Command(move);
    } else if (IsHoverName(control.Name())) {
        ScriptCommand hover(Verb::Hover);
        hover.Name = control.Name();
        Command(hover);
    }
}

void Recorder::KeyDown(const platform::Form& form, int key, platform::ShiftState /*shift*/) {
    if (&form == m_form1) {
        ScriptCommand press(Verb::Key);
        press.Key = key;
        Command(press);
    }
}

void Recorder::Repaint(const platform::Form& form, const platform::Rect& area) {
    if (&form != m_form1) {
        return;
    }
    ScriptCommand paint(Verb::Paint);
    // A paint without an area stands for the whole form, so Area is set only for a part of it.
    if (area != form.Surface().Bounds()) {
        paint.Area = area;
    }
    Command(paint);
}

void Recorder::Command(ScriptCommand command) {
    if (!Writing()) {
        return;
    }
    // The waiting ticks came before this command and must stand before it in the script, and so
    // must a state note that is due, as it describes the state before the command.
    if (m_started) {
        WriteRun();
        NoteStateIfDue();
    }
    command.Early = !m_started;
    Line(FormatCommand(command));
}

void Recorder::NoteStateIfDue() {
    // The state after the line before, for a replay to compare with its own;
    // a state noted already says nothing new.
    const std::int64_t now = m_app->GameNowMs();
    if (now < m_nextStateNote) {
        return;
    }
    // Counted from now and not from the missed moment, so a long pause brings one note and not a
    // series. It moves on even when the note turns out to be the same as the last and is not
    // written.
    m_nextStateNote = now + StateNoteInterval;
    std::string note = FormatStateLine(StateDigest(*m_form1, *m_app));
    if (note != m_lastStateNote) {
        Line(note);
        m_lastStateNote = std::move(note);
    }
}

void Recorder::Line(const std::string& line) {
    const std::string text = line + "\n";
    for (Output& output : m_outputs) {
        if (output.Stopped) {
            continue;
        }
        // The kept game's number follows the recording's first line, once;
        // every other line is written as it is, without a copy.
        std::string numbered;
        // Clearing the text is what makes it appear once per output.
        if (!output.AfterFirstLine.empty() && line.rfind(RecordingMark, 0) == 0) {
            numbered = text + output.AfterFirstLine;
            output.AfterFirstLine.clear();
        }
        const std::string& written = numbered.empty() ? text : numbered;
        // One write a line, at once: the script on disk is never more than a line behind.
        if (output.File.Owns()) {
            if (const int error = output.File.Append(written); error != 0) {
                Stopped(output, WriteFailureText(error));
                // The whole output has stopped, so its mirror doesn't get this line either; the
                // loop goes on with the next output.
                continue;
            }
        }
        if (output.Also) {
            // An empty string from the mirror means success.
            if (const std::string failure = output.Also(written); !failure.empty()) {
                // The page's storage names its reason by a catalogue id.
                Stopped(output, platform::Tr(failure));
            }
        }
    }
}

void Recorder::Stopped(Output& output, const platform::Message& reason) {
    output.File.Close();
    // Set before the player is told, so that any line written while the message shows passes this
    // output over and can't fail on it again.
    output.Stopped = true;
    std::fprintf(stderr, "erzfront: recording to %s stopped: %s\n", output.Path.c_str(),
                 reason.Shown().c_str());
    // Started from a menu nobody reads standard error: the player must not
    // go on believing the game is being recorded.
    if (m_app == nullptr) {
        return;
    }
    const platform::Message text = platform::Tr(output.StoppedText) + reason;
    // GameError takes the path of the game's own exceptions, while the other kind shows just a
    // box.
    if (output.Notice == StopNotice::GameError) {
        m_app->HandleException(platform::Error(text));
    } else {
        m_app->GetBackend().ShowError("erzfront", text.Shown() + ".");
    }
}

// Gives common causes a text that can be translated; the rest fall back on the system's own
// wording. The codes inside #ifdef are not defined on every platform, and 0 covers a failure that
// left no error number.
platform::Message WriteFailureText(int error) {
    switch (error) {
    case ENOSPC:
        return platform::Tr("Kein Platz mehr auf dem Datenträger");
#ifdef EDQUOT
    case EDQUOT:
        return platform::Tr("Das Speicherkontingent ist erschöpft");
#endif
    case EIO:
        return platform::Tr("Ein-/Ausgabefehler");
    case EROFS:
        return platform::Tr("Der Datenträger ist schreibgeschützt");
    case EACCES:
    case EPERM:
        return platform::Tr("Keine Berechtigung");
#ifdef ENODEV
    case ENODEV:
#endif
    case ENXIO:
        return platform::Tr("Der Datenträger ist nicht mehr vorhanden");
    case EFBIG:
        return platform::Tr("Die Datei ist zu groß");
    case 0:
        return platform::Tr("Schreibfehler");
    default:
        return platform::Message(std::strerror(error));
    }
}

// NameOfKeptGame matches this layout, including the space before UTC, to name a kept game in a web
// page. With another layout it would fall back to erzfront.sim.
std::string RecordingDate() {
    return TimeText(std::time(nullptr), TimeZone::Utc, "%Y-%m-%d %H:%M:%S UTC");
}

} // namespace app
