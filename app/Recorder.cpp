/*
 * Writes a running game as script lines to one or more open files. The application's deliveries
 * arrive in the observer methods, which turn those the game handles into a ScriptCommand; Command
 * adds a state note when one is due, and Line writes the text to every output still open. An
 * output that fails is closed and reported on its own while the others go on. A new recording
 * calls WriteHeader, Attach and Started in that order; one that goes on after existing lines calls
 * Resume instead. Both ways set m_app before Attach uses it.
 */
#include "app/Recorder.h"

#include "app/TimeText.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/script/RecordingNotes.h"
#include "app/script/ScriptParser.h"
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

constexpr const char* StoppedText = "Die Aufzeichnung ist abgebrochen: ";

// Throws RecordError when a file exists under the name that is not a
// recording: a slip such as `--record lev1.dat` must not empty the level.
void RefuseOtherFiles(const std::string& path) {
    const std::filesystem::path name = platform::PathFromUtf8(path);
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    // This is tested before error, because a missing file may set the error code too, and a
    // missing file is fine here.
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    // Folders, devices and files whose state cannot be read are refused along with the rest.
    if (error || status.type() != std::filesystem::file_type::regular) {
        throw RecordError(path + " exists and is not a recording; it is left as it is");
    }
    std::ifstream file(name, std::ios::binary);
    std::string start(std::char_traits<char>::length(RecordingMark), '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    const auto read = static_cast<std::size_t>(file.gcount());
    // An empty file holds nothing that could be lost.
    if (read == 0 && file.eof()) {
        return;
    }
    // A file shorter than the mark, or one whose reading failed, is refused as well.
    if (read != start.size() || start != RecordingMark) {
        throw RecordError(path + " exists and is not a recording; it is left as it is");
    }
}

} // namespace

std::unique_ptr<Recorder> Recorder::Create(const std::string& path, const std::string& version,
                                           const std::string& date) {
    // The check has to come before the opening, since "wb" empties the file at once.
    RefuseOtherFiles(path);
    std::FILE* file = platform::OpenFile(path, "wb");
    if (file == nullptr) {
        throw RecordError("cannot create " + path + ": " + std::strerror(errno));
    }
    return std::make_unique<Recorder>(path, file, version, date);
}

// Cuts the file back to its last line break and opens it for appending, so that the next line does
// not run on from a half-written one. A file without a line break is cut to nothing.
std::FILE* Recorder::OpenToContinue(const std::string& path) {
    const std::filesystem::path name = platform::PathFromUtf8(path);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    if (error) {
        throw RecordError("cannot open " + path + ": " + error.message());
    }
    // Where the complete lines end: after the last line break.
    std::ifstream in(name, std::ios::binary);
    // Zero also stands for "not found yet", as a line break that is found gives at least 1.
    std::uintmax_t complete = 0;
    constexpr std::uintmax_t Block = 4096;
    std::string block;
    // Searches backwards block by block, so a long recording is not read whole. With 10000 bytes
    // the first block begins at 5904; a last line break at 4000 within it gives 9905, and 95 bytes
    // are cut off.
    for (std::uintmax_t end = size; end > 0 && complete == 0;) {
        const std::uintmax_t begin = end > Block ? end - Block : 0;
        block.assign(static_cast<std::size_t>(end - begin), '\0');
        in.seekg(static_cast<std::streamoff>(begin));
        if (!in.read(block.data(), static_cast<std::streamsize>(block.size()))) {
            throw RecordError("cannot read " + path);
        }
        const std::size_t at = block.rfind('\n');
        if (at != std::string::npos) {
            complete = begin + at + 1;
        }
        end = begin;
    }
    // Closed before the resize, because Windows can refuse to shorten a file that is still open.
    in.close();
    if (complete != size) {
        std::filesystem::resize_file(name, complete, error);
        if (error) {
            throw RecordError("cannot drop the cut last line of " + path + ": " + error.message());
        }
    }
    std::FILE* file = platform::OpenFile(path, "ab");
    if (file == nullptr) {
        throw RecordError("cannot write " + path + ": " + std::strerror(errno));
    }
    return file;
}

Recorder::Recorder(std::string version, std::string date)
    : m_version(std::move(version)), m_date(std::move(date)) {}

// Takes over the open file; a write failure will be shown as the game's own error.
Recorder::Recorder(std::string path, std::FILE* file, std::string version, std::string date)
    : Recorder(std::move(version), std::move(date)) {
    AddFile(std::move(path), file, StoppedText, StopNotice::GameError);
}

Recorder::~Recorder() {
    for (const Output& output : m_outputs) {
        // Outputs that stopped were closed in Stopped and hold nullptr.
        if (output.File != nullptr) {
            std::fclose(output.File);
        }
    }
}

// The recorder owns the file from here on and closes it. The mirror, when given, receives each
// line after the file has taken it and returns an empty string on success or else the reason for
// its failure.
void Recorder::AddFile(std::string path, std::FILE* file, std::string stoppedText,
                       StopNotice notice, Mirror mirror) {
    m_outputs.push_back(
        Output{std::move(path), file, std::move(stoppedText), notice, std::move(mirror)});
}

bool Recorder::Writing() const {
    return std::any_of(m_outputs.begin(), m_outputs.end(),
                       [](const Output& output) { return output.File != nullptr; });
}

// For a recording that already holds its header and start line: neither is written again, and the
// commands that follow are not marked early.
void Recorder::Resume(platform::Application& app, TForm1& form1, TForm2& form2) {
    m_app = &app;
    m_started = true;
    Attach(form1, form2);
    m_nextStateNote = app.GetBackend().NowMs() + StateNoteInterval;
}

void Recorder::WriteHeader(platform::Application& app, const render::DataFolder& data,
                           std::uint32_t seed) {
    // Set before the first line, so that a failure while writing the header can already be shown
    // to the player.
    m_app = &app;
    // The mark must open the file: RefuseOtherFiles and CheckKeptGame know a recording by it. The
    // page's start also reads the date from this line, after the first comma.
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
}

// Needs m_app. The forms are set before the observer, as the deliveries are compared with them.
void Recorder::Attach(TForm1& form1, TForm2& form2) {
    m_form1 = &form1;
    m_form2 = &form2;
    m_app->SetObserver(this);
}

void Recorder::Started() {
    m_started = true;
    // Goes through Line, not Command, so no state note comes before the start line.
    Line(FormatCommand(ScriptCommand(Verb::Start)));
    m_nextStateNote = m_app->GetBackend().NowMs() + StateNoteInterval;
}

void Recorder::TimerTick(const platform::Timer& timer) {
    ScriptCommand tick(Verb::Tick);
    // Timers are told apart by address, not by name, as both forms have a Timer1; the second
    // form's is written as Backdrop. Any other timer leaves no line.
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
        // Other modifier keys are dropped, so two clicks that differ only in those give the same
        // line.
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
        // Each move on the map is written with its point, while a hover below carries only the
        // control's name.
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
    // The area is written only when it is less than the whole surface, or otherwise differs from
    // it.
    if (area != form.Surface().Bounds()) {
        paint.Area = area;
    }
    Command(paint);
}

void Recorder::Command(ScriptCommand command) {
    // With every output stopped, the work of forming the line and the state digest is saved.
    if (!Writing()) {
        return;
    }
    if (m_started) {
        // The state after the line before, for a replay to compare with its own.
        const std::int64_t now = m_app->GetBackend().NowMs();
        // Notes come only along with a command. The next one is counted from now, not from when
        // this one was due, so a long pause is followed by one note and not by a burst.
        if (now >= m_nextStateNote) {
            Line(FormatStateLine(StateDigest(*m_form1, *m_app)));
            m_nextStateNote = now + StateNoteInterval;
        }
    }
    command.Early = !m_started;
    Line(FormatCommand(command));
}

void Recorder::Line(const std::string& line) {
    // The line break goes out in the same write as the line; OpenToContinue takes a line without
    // one as cut off.
    const std::string text = line + "\n";
    for (Output& output : m_outputs) {
        if (output.File == nullptr) {
            continue;
        }
        // One write a line, at once: the script on disk is never more than a line behind.
        errno = 0;
        // errno was cleared first, so a failure that sets none arrives as 0 and gets the general
        // text instead of an older error's.
        if (std::fwrite(text.data(), 1, text.size(), output.File) != text.size() ||
            std::fflush(output.File) != 0) {
            Stopped(output, WriteFailureText(errno));
        } else if (output.Also) {
            // The mirror runs only after the file has the line. Its failure ends the whole output,
            // file included.
            if (const std::string failure = output.Also(text); !failure.empty()) {
                Stopped(output, failure);
            }
        }
    }
}

void Recorder::Stopped(Output& output, const std::string& reason) {
    std::fclose(output.File);
    // Cleared before the player is told, so that a line written while the message is up passes
    // over this output.
    output.File = nullptr;
    std::fprintf(stderr, "erzfront: recording to %s stopped: %s\n", output.Path.c_str(),
                 reason.c_str());
    // Started from a menu nobody reads standard error: the player must not
    // go on believing the game is being recorded.
    if (m_app == nullptr) {
        return;
    }
    const std::string text = output.StoppedText + reason;
    if (output.Notice == StopNotice::GameError) {
        m_app->HandleException(platform::Error(text));
    } else {
        m_app->GetBackend().ShowError("erzfront", text + ".");
    }
}

// Gives the reason for a failed write in the words the player sees; the callers put their own lead
// before it.
std::string WriteFailureText(int error) {
    switch (error) {
    case ENOSPC:
        return "Kein Platz mehr auf dem Datenträger";
#ifdef EDQUOT
    case EDQUOT:
        return "Das Speicherkontingent ist erschöpft";
#endif
    case EIO:
        return "Ein-/Ausgabefehler";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt";
    case EACCES:
    case EPERM:
        return "Keine Berechtigung";
#ifdef ENODEV
    case ENODEV:
#endif
    case ENXIO:
        return "Der Datenträger ist nicht mehr vorhanden";
    case EFBIG:
        return "Die Datei ist zu groß";
    // Reached when a write failed without setting errno, as Line clears it beforehand.
    case 0:
        return "Schreibfehler";
    default:
        return std::strerror(error);
    }
}

std::string RecordingDate() {
    // The page's start picks date and time out of this form, including the space before UTC, to
    // name a continued game; a change here must be made there too.
    return TimeText(std::time(nullptr), TimeZone::Utc, "%Y-%m-%d %H:%M:%S UTC");
}

} // namespace app
