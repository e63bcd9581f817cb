/*
 * Turns what a game ran on, and where it stood, into comment lines and reads them back. Both kinds
 * rest on the same digest: FingerprintOf takes it over a file's bytes, StateDigest over a text
 * dump of the game. The Format functions write a line and the Read functions take it apart again
 * through CommentOf and Parse, so the word order and number bases of each pair must change
 * together. A line that does not fit yields nothing rather than an error.
 */
#include "app/script/RecordingNotes.h"

#include "app/script/ScriptParser.h"
#include "app/script/StateJson.h"
#include "play/LevelLoader.h"
#include "render/MapRenderer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace app {

namespace {

// The largest file a fingerprint reads: the game refuses larger pictures anyway.
constexpr std::uint64_t MaxFingerprintBytes = 64u << 20;

constexpr std::string_view DataWord = "data";
constexpr std::string_view StateWord = "state";
constexpr std::string_view MissingWord = "missing";

std::string Hex(std::uint32_t value) {
    // Eight digits and the terminator. Leading zeros are kept, so 31 becomes 0000001f.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return text;
}

template <class T> std::optional<T> Parse(const std::string& word, int base) {
    T value{};
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The whole word must be the number: 12x stops early and is refused, as is 0x1f in base 16,
    // where from_chars takes no prefix. A value too large for T comes back as an error code.
    if (ec != std::errc() || ptr != word.data() + word.size() || word.empty() || word[0] == '-') {
        return std::nullopt;
    }
    return value;
}

// The words after "#" when the line is a comment of that kind.
std::optional<std::vector<std::string>> CommentOf(const std::string& line, std::string_view kind) {
    std::vector<std::string> words = SplitScriptLine(line);
    if (words.size() < 2 || words[0] != "#" || words[1] != kind) {
        return std::nullopt;
    }
    // Only the arguments remain. A bare "# state" gives an empty list, not nullopt, so callers
    // check the count themselves.
    words.erase(words.begin(), words.begin() + 2);
    return words;
}

} // namespace

std::uint32_t Digest(const std::string& bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) {
        // Without the cast, a signed char above 0x7f would extend its sign and flip the upper 24
        // bits too, changing the digest between platforms. The multiplication wraps at 32 bits by
        // design; no bytes at all give the starting value.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::vector<std::string> DataFileNames() {
    std::vector<std::string> names{play::LevelFileName};
    names.insert(names.end(), render::PictureFileNames.begin(), render::PictureFileNames.end());
    return names;
}

bool IsDataFileName(const std::string& name) {
    const std::vector<std::string> names = DataFileNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

DataFingerprint FingerprintOf(const render::DataFolder& data, const std::string& name) {
    DataFingerprint file{name};
    try {
        const std::string bytes = data.Read(name, MaxFingerprintBytes);
        file.Size = bytes.size();
        file.Digest = Digest(bytes);
    } catch (const std::exception&) {
        // Any failure to read counts as missing, and Size and Digest keep their zeros.
        file.Missing = true;
    }
    return file;
}

std::string FormatDataLine(const DataFingerprint& file) {
    std::string line = "# " + std::string(DataWord) + " " + file.Name + " ";
    if (file.Missing) {
        return line + std::string(MissingWord);
    }
    return line + std::to_string(file.Size) + " " + Hex(file.Digest);
}

std::optional<DataFingerprint> ReadDataLine(const std::string& line) {
    const auto words = CommentOf(line, DataWord);
    if (!words || words->empty()) {
        return std::nullopt;
    }
    DataFingerprint file{(*words)[0]};
    // Two words are valid only in this form; otherwise a name, a decimal size and a hexadecimal
    // digest must follow, so "5 0000001f" gives Size 5 and Digest 31.
    if (words->size() == 2 && (*words)[1] == MissingWord) {
        file.Missing = true;
        return file;
    }
    if (words->size() != 3) {
        return std::nullopt;
    }
    const auto size = Parse<std::uint64_t>((*words)[1], 10);
    const auto digest = Parse<std::uint32_t>((*words)[2], 16);
    if (!size || !digest) {
        return std::nullopt;
    }
    file.Size = *size;
    file.Digest = *digest;
    return file;
}

std::uint32_t StateDigest(TForm1& form, const platform::Application& app) {
    // Where the window stands depends on the screen a replay runs on, not on
    // the game; the random generator's state decides everything still to come.
    // The texts are taken in the catalogue's ids: the language is only shown.
    const std::string state =
        DumpState(form, app, WindowPlace::Omitted, TextForm::Source) + Hex(app.Rng().Seed());
    // Digests compare only between runs whose dump text matches byte for byte, so a change to the
    // dump's format changes them as well.
    return Digest(state);
}

std::string FormatStateLine(std::uint32_t digest) {
    return "# " + std::string(StateWord) + " " + Hex(digest);
}

std::optional<std::uint32_t> ReadStateLine(const std::string& line) {
    const auto words = CommentOf(line, StateWord);
    if (!words || words->size() != 1) {
        return std::nullopt;
    }
    return Parse<std::uint32_t>((*words)[0], 16);
}

} // namespace app
