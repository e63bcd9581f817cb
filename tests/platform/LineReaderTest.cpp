// Tests of splitting text and files into lines.
#include "platform/LineReader.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

std::vector<std::string> LinesOf(const LineReader& reader) {
    std::vector<std::string> lines;
    for (int i = 0; i < reader.Count(); ++i) {
        lines.push_back(reader.Line(i));
    }
    return lines;
}

TEST(LineReader, SplitsAtEveryKindOfLineBreak) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r", {"a"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\r", {"a", ""}}, // LF CR is two breaks
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {" x \t", {" x \t"}},
        {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
    };
    for (const auto& c : cases) {
        LineReader reader;
        reader.SetText(c.text);
        EXPECT_EQ(c.lines, LinesOf(reader)) << "text of " << c.text.size() << " bytes";
    }
}

TEST(LineReader, EachLineIsReadAsUtf8OrElseAsWindows1252OnItsOwn) {
    LineReader reader;
    // One file, three encodings a line: ASCII, Windows-1252 and UTF-8 ("ä" twice).
    reader.SetText("1500\r\nK\xE4se\r\nK\xC3\xA4se\n");
    EXPECT_EQ((std::vector<std::string>{"1500", "K\xC3\xA4se", "K\xC3\xA4se"}), LinesOf(reader));
}

TEST(LineReader, NewTextReplacesTheLinesAndOutsideIsEmpty) {
    LineReader reader;
    reader.SetText("one\ntwo\nthree");
    reader.SetText("four\nfive");
    EXPECT_EQ((std::vector<std::string>{"four", "five"}), LinesOf(reader));
    EXPECT_EQ("", reader.Line(-1));
    EXPECT_EQ("", reader.Line(2));
    EXPECT_EQ("", reader.Line(INT32_MAX));
}

TEST(LineReader, LoadsAFileAsBytesAndReportsOneThatCannotBeOpenedOrIsTooLarge) {
    const auto folder = std::filesystem::path(testing::TempDir()) /
                        ("erzfront-line-reader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "level.dat").string();
    std::ofstream(path, std::ios::binary) << "1\r\n\xE4\xF6\r\n\r\n20";

    LineReader reader;
    reader.LoadFromFile(path, 1024);
    // "äö" in Windows-1252, kept as UTF-8.
    EXPECT_EQ((std::vector<std::string>{"1", "\xC3\xA4\xC3\xB6", "", "20"}), LinesOf(reader));

    const std::string large = (folder / "large.dat").string();
    std::ofstream(large, std::ios::binary) << std::string(1025, '\n');
    for (const std::string& name : {(folder / "missing.dat").string(), folder.string(), large}) {
        try {
            reader.LoadFromFile(name, 1024);
            ADD_FAILURE() << name << " loaded";
        } catch (const Error& error) {
            EXPECT_EQ("Datei " + name + " kann nicht geöffnet werden", std::string(error.what()));
        }
    }
    std::filesystem::remove_all(folder);
}

// Makes the system forget this process's peak resident memory so far.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak and the present resident memory of this process in bytes; 0 where
// the system does not tell.
std::size_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoull(line.substr(6)) * 1024;
        }
    }
    return 0;
}

std::size_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stoull(line.substr(6)) * 1024;
        }
    }
    return 0;
}

// Sixteen million empty lines: a line costs a few bytes beyond its own, not
// a string object each (32 bytes and more), and reading them back works.
TEST(LineReader, ALineCostsAFewBytesBeyondItsOwn) {
    constexpr std::size_t lines = 16 * 1024 * 1024;
    std::string text(lines, '\n');
    text += "1500";
    ResetPeak();
    const std::size_t before = ResidentBytes();
    LineReader reader;
    reader.SetText(std::move(text));
    const std::size_t peak = PeakResidentBytes();
    if (before == 0 || peak == 0) {
        GTEST_SKIP() << "no resident memory figures on this system";
    }
    ASSERT_EQ(static_cast<int>(lines) + 1, reader.Count());
    EXPECT_EQ("", reader.Line(0));
    EXPECT_EQ("1500", reader.Line(static_cast<int>(lines)));
    // The text was moved in, not copied; allowed beyond it: 8 bytes a line
    // and 16 MB, which the table of starts (4 bytes a line) stays well within.
    EXPECT_LE(peak - std::min(peak, before), lines * 8 + 16 * 1024 * 1024)
        << "peak grew by " << (peak - before) / (1024 * 1024) << " MB";
}

} // namespace
} // namespace platform
