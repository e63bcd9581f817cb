/*
 * Turns the lines of a script into calls on the game's two forms. Run reads the lines, RunLine
 * turns whatever a line throws into a message and an exit status, and Execute splits the line and
 * either holds it back or dispatches it. Screen and seed may come before start; the commands in
 * DispatchToGame need the application and forms that Start creates. Time comes from the runner's
 * own headless backend or, when a live one was given, from waiting on that. With m_checkOnly set,
 * game commands check their words but deliver nothing.
 */
#include "app/sim/ScriptRunner.h"

#include "app/sim/StateJson.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/BmpFile.h"
#include "platform/Error.h"
#include "platform/GlyphTextRenderer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <sstream>

namespace app {

namespace {

// The largest screen side a script may ask for: the backdrop window covers
// the screen, and its picture is held in memory.
constexpr std::int64_t MaxScreenSide = 16384;

// Reads the whole word as a decimal number within min and max, both included; a leading minus is
// allowed.
std::int64_t Number(const std::string& word, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (!word.empty() && word[0] == '+') {
        throw ScriptError("not a decimal number: " + word);
    }
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The second test refuses trailing characters: for 12x the parser stops at the x. An empty
    // word, or a value too large for 64 bits, fails through the error code and gets the same
    // message.
    if (ec != std::errc() || ptr != last) {
        throw ScriptError("not a decimal number: " + word);
    }
    if (value < min || value > max) {
        throw ScriptError("number out of range: " + word);
    }
    return value;
}

// The limits are those of the 32-bit result, so the cast loses nothing.
std::int32_t Coordinate(const std::string& word) {
    return static_cast<std::int32_t>(Number(word, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()));
}

// The limits count the command word itself: screen 800 600 has three words. The list must not be
// empty, since the message names words[0].
void ExpectWords(const std::vector<std::string>& words, std::size_t min, std::size_t max) {
    if (words.size() < min || words.size() > max) {
        throw ScriptError("wrong number of arguments for " + words[0]);
    }
}

platform::MouseButton ButtonOf(const std::string& word) {
    if (word == "left") {
        return platform::MouseButton::Left;
    }
    if (word == "right") {
        return platform::MouseButton::Right;
    }
    if (word == "middle") {
        return platform::MouseButton::Middle;
    }
    throw ScriptError("unknown mouse button: " + word);
}

// The commands an `early` line may hold back: the ticks and the inputs.
constexpr std::array<const char*, 10> EarlyCommands{
    "timer1", "timer2", "animate", "backdrop", "click", "move", "press", "hover", "key", "paint"};

} // namespace

// Splits at white space, so repeated blanks and a trailing carriage return leave no trace. There
// is no quoting: a file name with a blank becomes two words.
std::vector<std::string> SplitScriptLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

// Only the address of the live backend is kept, so it must outlive the runner. waitUntil is called
// with the time to wait for, on that backend's clock.
ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& err, platform::Backend& live,
                           std::function<void(std::int64_t)> waitUntil)
    : m_out(out), m_err(err), m_live(&live), m_waitUntil(std::move(waitUntil)) {}

ScriptRunner::~ScriptRunner() = default;

// Keeps a message on one line whatever bytes the script put into it. Bytes from 0x80 up pass
// unchanged, so UTF-8 text stays readable.
std::string EscapeControls(const std::string& text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and be taken for a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            escaped += c;
        } else if (byte == 0) {
            escaped += "\\0";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else {
            escaped += "\\x";
            // The high half comes first: byte 0x1B gives 1 and then b, so \x1b.
            escaped += Hex[byte >> 4];
            escaped += Hex[byte & 0xF];
        }
    }
    return escaped;
}

int ScriptRunner::Run(std::istream& script) {
    int lineNumber = 0;
    bool recording = false;
    for (std::string line; std::getline(script, line);) {
        ++lineNumber;
        if (lineNumber == 1) {
            recording = line.rfind(RecordingMark, 0) == 0;
        }
        // The end of the stream is reached while reading a line only if its line break is missing.
        // In a recording such a line may be a fragment, click 12 3 left of click 12 34, so it is
        // not run; the status stays 0. Other scripts may end without a line break.
        if (recording && script.eof()) {
            m_err << "erzfront-sim: line " << lineNumber << ": cut off before its end, not run\n";
            break;
        }
        if (const int status = RunLine(line, lineNumber); status != 0) {
            return status;
        }
        // The game may have closed during the line. The rest of the script is then skipped, which
        // is no failure.
        if (m_app && m_app->Terminated()) {
            break;
        }
    }
    return 0;
}

int ScriptRunner::RunLine(const std::string& line, int lineNumber) {
    // Whatever escapes a command ends the run here, named by its line; the
    // game's own errors went to its error box before they could get here.
    std::string message;
    int reported = lineNumber;
    try {
        Execute(line, lineNumber);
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
    m_err << "erzfront-sim: line " << reported << ": " << EscapeControls(message) << '\n';
    return 2;
}

void ScriptRunner::Execute(const std::string& line, int lineNumber) {
    const std::vector<std::string> words = SplitScriptLine(line);
    // Reading words from a stream yields no empty ones, so the first character exists. A # opens a
    // comment only at the start of the line's first word.
    if (words.empty() || words[0][0] == '#') {
        return;
    }
    if (words[0] == "early") {
        Early(words, lineNumber);
        return;
    }
    Dispatch(words);
    // Flushes after the command, so that the next line meets its finished effects; before start
    // there is no application.
    if (m_app) {
        m_app->Flush();
    }
}

// Handles the settings and start itself and passes on the rest. As the check for start comes
// before the word is looked up, an unknown command ahead of start is reported as needing start.
void ScriptRunner::Dispatch(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "screen") {
        ExpectWords(words, 3, 3);
        if (m_app) {
            throw ScriptError("screen must come before start");
        }
        m_backend.SetScreen({static_cast<int>(Number(words[1], 1, MaxScreenSide)),
                             static_cast<int>(Number(words[2], 1, MaxScreenSide))});
    } else if (command == "seed") {
        ExpectWords(words, 2, 2);
        // Negative seeds are allowed and wrap around: -1 becomes 4294967295.
        m_seed = static_cast<std::uint32_t>(Coordinate(words[1]));
        m_backend.SetClockSeed(m_seed);
        // Before start the number is only kept for Start to apply; afterwards the running game's
        // generator is set at once.
        if (m_app) {
            m_app->Rng().SetSeed(m_seed);
            m_app->PinClockSeed(m_seed);
        }
    } else if (command == "start") {
        ExpectWords(words, 1, 1);
        if (m_app) {
            throw ScriptError("start may come only once");
        }
        Start();
    } else {
        RequireStarted(command);
        DispatchToGame(words);
    }
}

void ScriptRunner::DispatchToGame(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "timer1" || command == "timer2" || command == "animate") {
        Tick(words);
    } else if (command == "backdrop") {
        ExpectWords(words, 1, 1);
        // While the backdrop's timer is disabled, its tick is dropped without an error.
        if (m_form2->Timer1().Enabled() && !m_checkOnly) {
            DeliverTick(m_form2->Timer1());
        }
    } else if (command == "run") {
        ExpectWords(words, 2, 2);
        // The limit keeps the end time that RunFor adds up far from overflowing 64 bits.
        const std::int64_t ms = Number(words[1], 0, std::numeric_limits<std::int32_t>::max());
        if (!m_checkOnly) {
            RunFor(ms);
        }
    } else if (command == "click") {
        Click(words);
    } else if (command == "move") {
        Move(words);
    } else if (command == "press") {
        Press(words);
    } else if (command == "hover") {
        Hover(words);
    } else if (command == "key") {
        Key(words);
    } else if (command == "paint") {
        Paint(words);
    } else if (command == "dump") {
        ExpectWords(words, 1, 1);
        if (!m_checkOnly) {
            Dump();
        }
    } else if (command == "snap") {
        Snap(words);
    } else {
        throw ScriptError("unknown command: " + command);
    }
}

void ScriptRunner::RequireStarted(const std::string& command) const {
    if (!m_app) {
        throw ScriptError(command + " needs start first");
    }
}

// Builds the application and both forms in an order that matters: renderer, application, seed,
// forms, and only then the show. Early lines run during the show or right after it, and a failure
// among them is thrown once everything stands.
void ScriptRunner::Start() {
    platform::Backend& backend = m_live != nullptr ? *m_live : m_backend;
    m_backend.AdvanceTo(0);
    m_backend.SetClockSeed(m_seed);
    m_text = std::make_unique<platform::GlyphTextRenderer>(art::BuiltinFont());
    m_app = std::make_unique<platform::Application>(backend, *m_text, "erzfront");
    // Seeded before the forms exist, so that whatever they draw while being created repeats with
    // the same seed.
    m_app->Rng().SetSeed(m_seed);
    m_app->PinClockSeed(m_seed);
    if (m_live != nullptr) {
        m_app->SetEventSource(platform::EventSource::Script);
    }
    // The `early` lines run where the start-up lets waiting messages run.
    m_app->OnProcessMessages = [this] { RunEarlyLines(); };
    // Both form pointers must be set before the main form is shown, because early lines may run
    // inside that call and use them.
    m_form1 = &m_app->CreateForm<TForm1>();
    m_form2 = &m_app->CreateForm<TForm2>();
    m_app->ShowMainForm();
    // Removed so that later message pumps of the game do not come back here.
    m_app->OnProcessMessages = nullptr;
    // A start-up that failed before its message pump never ran them: they come now.
    RunEarlyLines();
    if (m_earlyError) {
        throw ScriptError(*m_earlyError);
    }
}

// Checks only that a permitted command follows; its arguments are checked when the line runs
// during start.
void ScriptRunner::Early(const std::vector<std::string>& words, int lineNumber) {
    if (m_app) {
        throw ScriptError("early must come before start");
    }
    if (words.size() < 2) {
        throw ScriptError("wrong number of arguments for early");
    }
    if (std::find(EarlyCommands.begin(), EarlyCommands.end(), words[1]) == EarlyCommands.end()) {
        throw ScriptError("early takes a tick or an input, not " + words[1]);
    }
    std::string rest;
    for (std::size_t i = 1; i < words.size(); ++i) {
        rest += (i > 1 ? " " : "") + words[i];
    }
    m_early.emplace_back(lineNumber, rest);
}

void ScriptRunner::RunEarlyLines() {
    std::vector<std::pair<int, std::string>> lines;
    // Emptying the member first means that a nested message pump, or the second call from Start,
    // finds no lines and runs none twice.
    lines.swap(m_early);
    for (const auto& [number, text] : lines) {
        // After the first failure the remaining early lines are not run.
        if (m_earlyError) {
            return;
        }
        // Called from inside the start-up's show handler, whose guard would
        // take a script error for the game's own: keep it for after start.
        try {
            Dispatch(SplitScriptLine(text));
            m_app->Flush();
        } catch (const ScriptError& error) {
            m_earlyError.emplace(error.what(), number);
        }
    }
}

// The count is optional and defaults to 1; 0 is valid and delivers nothing.
void ScriptRunner::Tick(const std::vector<std::string>& words) {
    ExpectWords(words, 1, 2);
    const std::int64_t count = words.size() == 2 ? Number(words[1], 0, 100000000) : 1;
    // Any other word ends up at the Animate timer, so callers must pass only the three tick
    // commands.
    platform::Timer& timer = words[0] == "timer1"   ? m_form1->Timer1()
                             : words[0] == "timer2" ? m_form1->Timer2()
                                                    : m_form1->Animate();
    // The game may close during a tick, so this is asked before each one and not just once.
    for (std::int64_t i = 0; i < count && !m_checkOnly && !m_app->Terminated(); ++i) {
        DeliverTick(timer);
    }
}

// On the headless backend the tick is delivered at once and the clock stays where it is. On a live
// one the call first waits until the timer is due.
void ScriptRunner::DeliverTick(platform::Timer& timer) {
    if (m_live != nullptr) {
        // At the recorded pace: each tick when its timer comes due.
        m_waitUntil(timer.NextDue());
        // The game may have been closed during the wait; the tick is then dropped.
        if (m_app->Terminated()) {
            return;
        }
        timer.Advance(m_live->NowMs());
    }
    m_app->FireTimer(timer);
    m_app->Flush();
}

// Lets ms milliseconds pass, firing timers in the order they come due. With the clock at 1000, run
// 100 and one timer due every 40 from 1040, it fires at 1040 and 1080; the next, 1120, lies past
// the end at 1100.
void ScriptRunner::RunFor(std::int64_t ms) {
    const std::int64_t end = m_app->GetBackend().NowMs() + ms;
    const auto advanceTo = [this](std::int64_t time) {
        if (m_live != nullptr) {
            m_waitUntil(time);
        } else {
            m_backend.AdvanceTo(time);
        }
    };
    for (;;) {
        // Only timers: the simulator's mouse never rests, so no tooltip is pending.
        const std::int64_t next = m_app->NextTimerDue();
        // A negative time means that no timer is waiting. One due exactly at the end still fires.
        if (next < 0 || next > end || m_app->Terminated()) {
            break;
        }
        advanceTo(next);
        m_app->FireDueTimers(next);
    }
    // Covers the time after the last tick, so two runs of 50 leave the clock where one of 100
    // does.
    advanceTo(end);
}

// The third argument may be a button or shift, the fourth only shift: click 10 20 right shift is
// accepted, click 10 20 shift right is not. Without a button the left one is meant.
void ScriptRunner::Click(const std::vector<std::string>& words) {
    ExpectWords(words, 3, 5);
    const int x = Coordinate(words[1]);
    const int y = Coordinate(words[2]);
    platform::MouseButton button = platform::MouseButton::Left;
    platform::ShiftState shift = platform::ShiftState::None;
    for (std::size_t i = 3; i < words.size(); ++i) {
        if (words[i] == "shift") {
            shift = platform::ShiftState::Shift;
        } else if (i == 3) {
            button = ButtonOf(words[i]);
        } else {
            throw ScriptError("expected shift, not " + words[i]);
        }
    }
    // Comes after the parsing, so a check-only run still finds malformed arguments.
    if (m_checkOnly) {
        return;
    }
    platform::PaintBox& pane = *m_form1->Ui().PaintBox1;
    // The guard keeps an error thrown by the game's handler with the game, which shows it in its
    // error box, instead of letting it end the script.
    m_app->Guard([&] { pane.OnMouseDown(pane, button, shift, x, y); });
}

void ScriptRunner::Move(const std::vector<std::string>& words) {
    ExpectWords(words, 3, 3);
    platform::PaintBox& pane = *m_form1->Ui().PaintBox1;
    const int x = Coordinate(words[1]);
    const int y = Coordinate(words[2]);
    if (m_checkOnly) {
        return;
    }
    m_app->Guard([&] { pane.OnMouseMove(pane, platform::ShiftState::None, x, y); });
}

void ScriptRunner::Press(const std::vector<std::string>& words) {
    ExpectWords(words, 2, 3);
    platform::Control* control = m_form1->FindControl(words[1]);
    const auto buttons = m_form1->Ui().CommandButtons();
    // The control must exist on the form and be one of the command buttons; finding the name alone
    // is not enough.
    if (control == nullptr || std::find(buttons.begin(), buttons.end(), control) == buttons.end()) {
        throw ScriptError("not a command button: " + words[1]);
    }
    const platform::MouseButton button =
        words.size() == 3 ? ButtonOf(words[2]) : platform::MouseButton::Left;
    if (m_checkOnly) {
        return;
    }
    m_app->Guard([&] {
        // The script gives no position, so the middle of the button is used: for a width of 28, x
        // is 14.
        control->OnMouseDown(*control, button, platform::ShiftState::None, control->Width() / 2,
                             control->Height() / 2);
    });
}

void ScriptRunner::Hover(const std::vector<std::string>& words) {
    ExpectWords(words, 2, 2);
    const std::string& name = words[1];
    platform::Control* control = m_form1->FindControl(name);
    const auto buttons = m_form1->Ui().CommandButtons();
    // A name that was not found leaves a null pointer here; the next test refuses it before
    // anything uses it.
    const bool isButton = std::find(buttons.begin(), buttons.end(), control) != buttons.end();
    if (control == nullptr || !(isButton || name == "Panel1" || name == "Shape1")) {
        throw ScriptError("cannot hover over " + name);
    }
    if (m_checkOnly) {
        return;
    }
    m_app->Guard([&] {
        control->OnMouseMove(*control, platform::ShiftState::None, control->Width() / 2,
                             control->Height() / 2);
    });
}

// Names are matched with their case, and any other word must be a code from 0 to 255. So left in
// small letters fails as not being a decimal number.
void ScriptRunner::Key(const std::vector<std::string>& words) {
    ExpectWords(words, 2, 2);
    const std::string& name = words[1];
    int key = 0;
    if (name == "Left") {
        key = platform::keys::Left;
    } else if (name == "Up") {
        key = platform::keys::Up;
    } else if (name == "Right") {
        key = platform::keys::Right;
    } else if (name == "Down") {
        key = platform::keys::Down;
    } else if (name == "F5") {
        key = platform::keys::F5;
    } else {
        key = static_cast<int>(Number(name, 0, 255));
    }
    if (m_checkOnly) {
        return;
    }
    // Straight to the window, as the other inputs go straight to their
    // controls: the application drops the window system's keys during a replay.
    m_app->Guard([&] { m_form1->KeyDown(key, platform::ShiftState::None); });
}

void ScriptRunner::Paint(const std::vector<std::string>& words) {
    // Either no rectangle or all four numbers; a range check as in ExpectWords would let two to
    // four words through.
    if (words.size() != 1 && words.size() != 5) {
        throw ScriptError("wrong number of arguments for paint");
    }
    platform::Rect area = m_form1->Surface().Bounds();
    if (words.size() == 5) {
        area = platform::Rect{Coordinate(words[1]), Coordinate(words[2]), Coordinate(words[3]),
                              Coordinate(words[4])};
    }
    if (!m_checkOnly) {
        // Only marks the area; the flush that follows each command does the painting.
        m_form1->Invalidate(area);
    }
}

void ScriptRunner::Dump() {
    // Flushing at each dump brings a failed write to light here, where it can still be tied to its
    // line.
    m_out << DumpState(*m_form1, *m_app) << '\n' << std::flush;
    // A full disk or a closed pipe: the dump is lost, and the run must not
    // end as if it had been delivered.
    if (!m_out) {
        throw ScriptError("the dump could not be written to standard output");
    }
}

void ScriptRunner::Snap(const std::vector<std::string>& words) {
    ExpectWords(words, 3, 3);
    const std::string& what = words[1];
    const std::string& file = words[2];
    if (file.find('\0') != std::string::npos) {
        // The system would write to the name cut at the NUL byte.
        throw ScriptError("a file name cannot hold a NUL byte: " + file);
    }
    // The world and the backdrop are written as they are; only the window
    // gets a copy, to draw the tooltip over.
    platform::Bitmap window;
    // Points at a bitmap of the game or at the local copy, and owns neither.
    const platform::Bitmap* picture = nullptr;
    if (what == "world") {
        picture = &m_form1->Ui().Image1->Picture();
    } else if (what == "window") {
        // Brings pending painting onto the surface before it is copied.
        m_app->Flush();
        // The tooltip is drawn onto this copy, so the form's own surface stays without it.
        window = m_form1->Surface();
        platform::Canvas canvas(window);
        m_form1->PaintHint(canvas, m_app->Text());
        picture = &window;
    } else if (what == "backdrop") {
        picture = &m_form2->Surface();
    } else {
        throw ScriptError("snap takes world, window or backdrop, not " + what);
    }
    // Placed after the target has been chosen, so that a check-only run also refuses an unknown
    // one, yet writes no file.
    if (m_checkOnly) {
        return;
    }
    try {
        platform::SaveBmp(*picture, file);
    } catch (const platform::Error& error) {
        // Passed on as a script error, so that a file that cannot be written ends the run with its
        // line number and status 2.
        throw ScriptError(error.what());
    }
}

} // namespace app
