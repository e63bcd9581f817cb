/*
 * Manages a folder of recorded games: it makes the folder, creates files under names built from
 * the starting time, lists them newest first and removes the surplus. The listing is not cached:
 * List reads the folder and the text of each kept file anew, and Newest, NextNumber and Prune
 * build on it. A file whose name IsKeptName refuses is therefore invisible to all of them. The
 * order rests on the number inside the recording, with write time and name settling ties. Create
 * does not make the folder, so MakeFolder has to come first where it may be missing.
 */
#include "app/keep/KeptGames.h"

#include "app/replay/Recorder.h"
#include "app/replay/TimeText.h"
#include "platform/StateFolder.h"
#include "platform/Utf8Names.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

namespace {

// Both Create and IsKeptName use it; after a change, files with the former ending would no longer
// be listed or pruned.
constexpr const char* Extension = ".sim";
// A kept game's name before its extension: when it began, in local time.
constexpr const char* NameFormat = "%Y-%m-%d_%H-%M-%S";

// The shape NameFormat writes: 'd' for each digit, other characters as they are.
std::string NameShape() {
    // Gives "dddd-dd-dd_dd-dd-dd", 19 characters. This works while each conversion but %Y writes
    // two digits, the format holds no plain 'd' and no '%' stands at its end.
    std::string shape;
    for (const char* c = NameFormat; *c != '\0'; ++c) {
        if (*c != '%') {
            shape += *c;
            continue;
        }
        ++c;
        shape += *c == 'Y' ? "dddd" : "dd";
    }
    return shape;
}
// A comment to the simulator, so every reader of recordings passes over it.
constexpr std::string_view NumberMark = "# kept ";

bool Digits(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) {
        return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a line of the text is `start` (the recorder writes it alone).
bool HasStartLine(const std::string& text) {
    for (std::size_t at = text.find("start"); at != std::string::npos;
         at = text.find("start", at + 1)) {
        // "restart" fails the test before the word and "start 5" the one after it. The '\r' is
        // accepted because ReadText reads in binary, which leaves Windows line ends in place.
        const std::size_t end = at + 5;
        const bool lineBegins = at == 0 || text[at - 1] == '\n';
        const bool lineEnds = end == text.size() || text[end] == '\n' || text[end] == '\r';
        if (lineBegins && lineEnds) {
            return true;
        }
    }
    return false;
}

// A file that cannot be opened gives an empty text, so List shows it with number 0 and not
// started.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

} // namespace

std::filesystem::path KeptGames::DefaultFolder() {
#ifdef _WIN32
    return platform::StateFolder("Erzfront");
#else
    return platform::StateFolder("erzfront");
#endif
}

void KeptGames::MakeFolder() const {
    if (m_folder.empty()) {
        throw KeepError(platform::Tr("Das System nennt keinen Ordner für den Spielstand"));
    }
    // A folder that already exists is no error here, so the call can be repeated.
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        throw KeepError(platform::Message(platform::Utf8FromPath(m_folder) + ": ") +
                        WriteFailureText(error.default_error_condition().value()));
    }
    // Catches a path that exists but is something other than a folder, where the call above
    // reported no error.
    if (!std::filesystem::is_directory(m_folder, error)) {
        throw KeepError(platform::Tr("%s ist kein Ordner", {platform::Utf8FromPath(m_folder)}));
    }
}

bool KeptGames::IsKeptName(const std::string& name) {
    // YYYY-MM-DD_hh-mm-ss, an optional -N, then the extension.
    static const std::string pattern = NameShape();
    if (name.size() < pattern.size() + std::strlen(Extension) ||
        name.compare(name.size() - std::strlen(Extension), std::string::npos, Extension) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == 'd' ? !Digits(name, i, 1) : name[i] != pattern[i]) {
            return false;
        }
    }
    // What is left between stamp and extension: 0 for a plain name, 2 for "-2", 3 for "-12". A
    // lone "-" leaves 1 and is refused. Digits are checked for shape alone, so a month 99 would
    // pass.
    const std::size_t rest = name.size() - std::strlen(Extension) - pattern.size();
    return rest == 0 ||
           (rest >= 2 && name[pattern.size()] == '-' && Digits(name, pattern.size() + 1, rest - 1));
}

std::string KeptGames::NumberLine(std::uint64_t number) {
    return std::string(NumberMark) + std::to_string(number) + "\n";
}

// Reads back what NumberLine writes and returns the highest, so lines with 3 and 5 give 5. 0 means
// that no valid number was found.
std::uint64_t KeptGames::NumberIn(const std::string& text) {
    std::uint64_t highest = 0;
    for (std::size_t at = text.find(NumberMark); at != std::string::npos;
         at = text.find(NumberMark, at + 1)) {
        if (at != 0 && text[at - 1] != '\n') {
            continue;
        }
        const char* first = text.data() + at + NumberMark.size();
        const char* last = text.data() + text.size();
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(first, last, number);
        const bool wholeLine = end == last || *end == '\n' || *end == '\r';
        // Refuses a mark without digits, a number too big for 64 bits and a line such as "# kept
        // 12a", where reading stops before the line ends.
        if (error == std::errc() && end != first && wholeLine) {
            highest = std::max(highest, number);
        }
    }
    return highest;
}

std::vector<KeptGame> KeptGames::List() const {
    std::vector<KeptGame> games;
    std::error_code error;
    // A folder that is missing or cannot be read gives an empty list, not an exception; an error
    // on the way ends the list with what was found so far.
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code statusError;
        // A link or a folder under a kept name is not ours: it is never listed, so never removed.
        if (!it->is_regular_file(statusError) || it->is_symlink(statusError) ||
            !IsKeptName(platform::Utf8FromPath(it->path().filename()))) {
            continue;
        }
        const auto written = it->last_write_time(statusError);
        if (statusError) {
            continue;
        }
        const std::string text = ReadText(it->path());
        games.push_back({it->path(), NumberIn(text), HasStartLine(text), written});
    }
    std::sort(games.begin(), games.end(), [](const KeptGame& a, const KeptGame& b) {
        if (a.Number != b.Number) {
            // The number outranks the write time, so touching an old file does not move it ahead
            // of a game with a higher number.
            return a.Number > b.Number;
        }
        return a.Written != b.Written ? a.Written > b.Written
                                      : a.Path.filename() > b.Path.filename();
    });
    return games;
}

std::optional<std::filesystem::path> KeptGames::Newest() const {
    // The list is sorted newest first, so the first started game is the answer; recordings without
    // a start line are passed over.
    for (const KeptGame& game : List()) {
        if (game.Started) {
            return game.Path;
        }
    }
    return std::nullopt;
}

std::uint64_t KeptGames::NextNumber() const {
    std::uint64_t highest = 0;
    for (const KeptGame& game : List()) {
        highest = std::max(highest, game.Number);
    }
    // Gives 1 when the folder is empty or its games carry no number.
    return highest + 1;
}

platform::OwnedFile KeptGames::Create(std::time_t begun) const {
    const std::string stamp = TimeText(begun, TimeZone::Local, NameFormat);
    // The first name has no suffix and the second ends in "-2", a form IsKeptName accepts. Any
    // result but Exists ends the loop, failures included, so the caller has to check Result().
    for (int n = 1;; ++n) {
        std::string name = stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += Extension;
        platform::OwnedFile file = platform::OwnedFile::CreateNew(m_folder / name);
        // Taken, even by a game made in the same moment: the next name.
        if (file.Result() != platform::OwnedFile::Outcome::Exists) {
            return file;
        }
    }
}

void KeptGames::Prune(const std::filesystem::path& current,
                      const std::filesystem::path& spare) const {
    auto games = List();
    const auto now = std::find_if(games.begin(), games.end(), [&current](const KeptGame& game) {
        std::error_code error;
        return !current.empty() && std::filesystem::equivalent(game.Path, current, error);
    });
    if (now != games.end()) {
        // Moves the current game to the front and leaves the others in order: A B C D with C
        // current becomes C A B D. It then counts among the first Kept however low its number is.
        std::rotate(games.begin(), now, now + 1);
    }
    for (std::size_t i = Kept; i < games.size(); ++i) {
        std::error_code error;
        // The spare file keeps its place in the list, so if it lies beyond the limit it stays in
        // addition to the Kept others. Comparing with equivalent matches the file itself, even
        // when the two paths are spelled differently.
        if (!spare.empty() && std::filesystem::equivalent(games[i].Path, spare, error)) {
            continue;
        }
        platform::OwnedFile::RemoveUnlessHeld(games[i].Path);
    }
}

} // namespace app
