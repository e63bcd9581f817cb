/*
 * Turns script lines into commands and commands back into lines. Read splits a line at blanks,
 * finds its verb through the vocabulary's lookups, checks its place relative to `start` and hands
 * the words to ReadCommand, which checks the arguments and fills the fields that verb uses. What
 * is wrong with a line is thrown as ScriptError. FormatCommand goes the other way and leaves out
 * arguments at their defaults, so a changed default or argument form must be changed on both
 * sides. Between lines the parser remembers just whether `start` was read.
 */
#include "app/script/ScriptParser.h"

#include "app/texts/Language.h"

#include <charconv>
#include <limits>
#include <sstream>

namespace app {

namespace {

// The largest screen side a script may ask for: the backdrop window covers
// the screen, and its picture is held in memory.
constexpr std::int64_t MaxScreenSide = 16384;
// The most ticks one line delivers.
constexpr std::int64_t MaxTicks = 100000000;

// The whole word must be the number: from_chars skips no blanks, and comparing ptr with the end
// refuses a tail, as in `12x`. An empty word fails as well. Both bounds are inclusive.
std::int64_t Number(const std::string& word, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (!word.empty() && word[0] == '+') {
        throw ScriptError("not a decimal number: " + word);
    }
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) {
        throw ScriptError("not a decimal number: " + word);
    }
    if (value < min || value > max) {
        throw ScriptError("number out of range: " + word);
    }
    return value;
}

// The range check makes the cast lossless.
std::int32_t Coordinate(const std::string& word) {
    return static_cast<std::int32_t>(Number(word, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()));
}

using Words = std::vector<std::string>;

// The bounds count the command's own word: a command with two arguments asks for 3. The words must
// not be empty, since the message quotes the first.
void ExpectWords(const Words& words, std::size_t min, std::size_t max) {
    if (words.size() < min || words.size() > max) {
        throw ScriptError("wrong number of arguments for " + words[0]);
    }
}

platform::MouseButton Button(const std::string& word) {
    if (const auto button = ButtonOf(word)) {
        return *button;
    }
    throw ScriptError("unknown mouse button: " + word);
}

// The verb a line's first word names; a timer word is a tick.
std::optional<Verb> VerbOf(const std::string& word) {
    // Asked before the verb table, so a timer's word is a tick whatever the table holds.
    if (TimerOf(word)) {
        return Verb::Tick;
    }
    const VerbWord* entry = FindVerb(word);
    return entry != nullptr ? std::optional(entry->Kind) : std::nullopt;
}

// Must accept no word that VerbOf does not know: Read dereferences VerbOf's result unchecked once
// this has said yes.
bool MayBeEarly(const std::string& word) {
    if (TimerOf(word)) {
        return true;
    }
    const VerbWord* entry = FindVerb(word);
    return entry != nullptr && entry->MayBeEarly;
}

void ReadTick(const Words& words, ScriptCommand& c) {
    // Relies on the first word being a timer's, as the lookup's result is not checked here.
    c.Timer = *TimerOf(words[0]);
    // The backdrop's tick takes no count and keeps the default of 1.
    if (c.Timer == TimerId::Backdrop) {
        ExpectWords(words, 1, 1);
        return;
    }
    ExpectWords(words, 1, 2);
    c.Count = words.size() == 2 ? Number(words[1], 0, MaxTicks) : 1;
}

void ReadClick(const Words& words, ScriptCommand& c) {
    ExpectWords(words, 3, 5);
    c.X = Coordinate(words[1]);
    c.Y = Coordinate(words[2]);
    for (std::size_t i = 3; i < words.size(); ++i) {
        // Shift may take the button's place: in `click 5 7 shift` it matches at index 3 and the
        // button stays left. At index 4 nothing but shift is accepted.
        if (words[i] == ShiftWord) {
            c.Shift = platform::ShiftState::Shift;
        } else if (i == 3) {
            c.Button = Button(words[i]);
        } else {
            throw ScriptError("expected shift, not " + words[i]);
        }
    }
}

void ReadKey(const Words& words, ScriptCommand& c) {
    ExpectWords(words, 2, 2);
    // A name is tried before a number, so a word that could be both is read as the name.
    const auto named = KeyOfName(words[1]);
    c.Key = named ? *named : static_cast<int>(Number(words[1], 0, MaxKeyCode));
}

void ReadPaint(const Words& words, ScriptCommand& c) {
    // Two exact counts, which ExpectWords cannot express: a range of 1 to 5 would let an
    // incomplete rectangle through.
    if (words.size() != 1 && words.size() != 5) {
        throw ScriptError("wrong number of arguments for paint");
    }
    if (words.size() == 5) {
        c.Area = platform::Rect{Coordinate(words[1]), Coordinate(words[2]), Coordinate(words[3]),
                                Coordinate(words[4])};
    }
}

void ReadSnap(const Words& words, ScriptCommand& c) {
    // The file name is one word; a blank in it would make a fourth word and fail here.
    ExpectWords(words, 3, 3);
    c.Name = words[2];
    if (c.Name.find('\0') != std::string::npos) {
        // The system would write to the name cut at the NUL byte.
        throw ScriptError("a file name cannot hold a NUL byte: " + c.Name);
    }
    const std::optional<SnapTarget> target = SnapOf(words[1]);
    if (!target) {
        throw ScriptError("snap takes world, window or backdrop, not " + words[1]);
    }
    c.Snap = *target;
}

// The command of the words, whose verb is known.
ScriptCommand ReadCommand(Verb verb, const Words& words) {
    // Fields the verb does not use stay at their defaults, so that comparing two commands sees no
    // difference in them.
    ScriptCommand c;
    c.Kind = verb;
    switch (verb) {
    case Verb::Screen:
        ExpectWords(words, 3, 3);
        c.Screen = {static_cast<int>(Number(words[1], 1, MaxScreenSide)),
                    static_cast<int>(Number(words[2], 1, MaxScreenSide))};
        break;
    case Verb::Language:
        ExpectWords(words, 2, 2);
        if (!IsLanguage(words[1])) {
            throw ScriptError("unknown language '" + words[1] + "': give one of " + LanguageList());
        }
        c.Name = words[1];
        break;
    case Verb::Seed:
        ExpectWords(words, 2, 2);
        // Read as signed and kept as the same 32 bits: `-1` becomes 4294967295, while `4294967295`
        // itself is out of range.
        c.Seed = static_cast<std::uint32_t>(Coordinate(words[1]));
        break;
    case Verb::Start:
    case Verb::Dump:
        ExpectWords(words, 1, 1);
        break;
    case Verb::Tick:
        ReadTick(words, c);
        break;
    case Verb::Run:
        ExpectWords(words, 2, 2);
        c.Count = Number(words[1], 0, std::numeric_limits<std::int32_t>::max());
        break;
    case Verb::Click:
        ReadClick(words, c);
        break;
    case Verb::Move:
        ExpectWords(words, 3, 3);
        c.X = Coordinate(words[1]);
        c.Y = Coordinate(words[2]);
        break;
    case Verb::Press:
        ExpectWords(words, 2, 3);
        // The runner uses the control it finds by this name without checking for null, so an
        // unsuitable name has to fail here. The same goes for Hover.
        if (!IsCommandButtonName(words[1])) {
            throw ScriptError("not a command button: " + words[1]);
        }
        c.Name = words[1];
        if (words.size() == 3) {
            c.Button = Button(words[2]);
        }
        break;
    case Verb::Hover:
        ExpectWords(words, 2, 2);
        if (!IsHoverName(words[1])) {
            throw ScriptError("cannot hover over " + words[1]);
        }
        c.Name = words[1];
        break;
    case Verb::Key:
        ReadKey(words, c);
        break;
    case Verb::Paint:
        ReadPaint(words, c);
        break;
    case Verb::Snap:
        ReadSnap(words, c);
        break;
    }
    return c;
}

std::string Point(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

} // namespace

std::string EscapeControls(const std::string& text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Unsigned, because a plain char may be negative from 0x80 on. Those bytes pass unchanged,
        // which keeps UTF-8 text whole.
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
            // Two digits, high half first: byte 0x1B gives 1 and b, written `\x1b`.
            escaped += "\\x";
            escaped += Hex[byte >> 4];
            escaped += Hex[byte & 0xF];
        }
    }
    return escaped;
}

std::vector<std::string> SplitScriptLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Extraction skips any run of whitespace, a carriage return before the line end included, and
    // yields no empty word. A blank line gives an empty list.
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::optional<ScriptCommand> ScriptParser::Read(const std::string& line) {
    Words words = SplitScriptLine(line);
    // The list is tested first, as a blank line has no first word. A `#` further along the line
    // starts no comment.
    if (words.empty() || words[0][0] == '#') {
        return std::nullopt;
    }
    if (words[0] == EarlyWord) {
        if (m_started) {
            throw ScriptError("early must come before start");
        }
        if (words.size() < 2) {
            throw ScriptError("wrong number of arguments for early");
        }
        if (!MayBeEarly(words[1])) {
            throw ScriptError("early takes a tick or an input, not " + words[1]);
        }
        // With `early` gone, the arguments stand at the same indexes as on a plain line, which
        // ReadCommand counts on.
        words.erase(words.begin());
        ScriptCommand command = ReadCommand(*VerbOf(words[0]), words);
        command.Early = true;
        return command;
    }
    const std::optional<Verb> verb = VerbOf(words[0]);
    if (!verb) {
        throw ScriptError("unknown command: " + words[0]);
    }
    if (*verb == Verb::Start && m_started) {
        throw ScriptError("start may come only once");
    }
    if (*verb == Verb::Screen && m_started) {
        throw ScriptError("screen must come before start");
    }
    if (*verb == Verb::Language && m_started) {
        throw ScriptError("language must come before start");
    }
    // Seed is exempt here and barred by no check above, so it may stand on either side of `start`.
    if (*verb != Verb::Screen && *verb != Verb::Language && *verb != Verb::Seed &&
        *verb != Verb::Start && !m_started) {
        throw ScriptError(words[0] + " needs start first");
    }
    ScriptCommand command = ReadCommand(*verb, words);
    // Set after ReadCommand has accepted the line: a `start` with an argument throws and does not
    // count as started.
    if (*verb == Verb::Start) {
        m_started = true;
    }
    return command;
}

namespace {

// What follows the command's word on its line, each argument after a blank;
// an argument at its default is left out.
std::string Arguments(const ScriptCommand& c) {
    // Left is what the reader assumes when no button is given, so it is not written.
    const std::string button =
        c.Button != platform::MouseButton::Left ? " " + std::string(WordOf(c.Button)) : "";
    switch (c.Kind) {
    case Verb::Screen:
        return " " + Point(c.Screen.Width, c.Screen.Height);
    case Verb::Language:
        return " " + c.Name;
    case Verb::Seed:
        // Read back as a signed 32-bit number with the same bits.
        return " " + std::to_string(static_cast<std::int32_t>(c.Seed));
    case Verb::Tick:
        // A missing count reads back as 1. This also keeps a count off the backdrop's tick, which
        // would be refused with one.
        return c.Count != 1 ? " " + std::to_string(c.Count) : "";
    case Verb::Run:
        return " " + std::to_string(c.Count);
    case Verb::Click:
        // The button goes before shift, since ReadClick refuses a button in the last place.
        return " " + Point(c.X, c.Y) + button +
               (platform::HasShift(c.Shift) ? " " + std::string(ShiftWord) : "");
    case Verb::Move:
        return " " + Point(c.X, c.Y);
    case Verb::Press:
        return " " + c.Name + button;
    case Verb::Hover:
        return " " + c.Name;
    case Verb::Key: {
        // A key without a name is written as its decimal code, the other form ReadKey takes.
        const auto name = NameOfKey(c.Key);
        return " " + (name ? std::string(*name) : std::to_string(c.Key));
    }
    case Verb::Paint:
        return c.Area ? " " + Point(c.Area->Left, c.Area->Top) + " " +
                            Point(c.Area->Right, c.Area->Bottom)
                      : "";
    case Verb::Snap:
        return " " + std::string(WordOf(c.Snap)) + " " + c.Name;
    case Verb::Start:
    case Verb::Dump:
        break;
    }
    return "";
}

} // namespace

std::string FormatCommand(const ScriptCommand& c) {
    // A tick is written by its timer's word.
    const std::string_view word = c.Kind == Verb::Tick ? WordOf(c.Timer) : WordOf(c.Kind);
    const std::string line = std::string(word) + Arguments(c);
    // Put back in front, where Read looks for it and strips it.
    return c.Early ? std::string(EarlyWord) + " " + line : line;
}

} // namespace app
