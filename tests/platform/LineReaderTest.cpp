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
    EXPECT_EQ((std::vector<std::string>{"1", "\xE4\xF6", "", "20"}), LinesOf(reader));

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

} // namespace
} // namespace platform
