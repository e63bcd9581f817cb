// Tests of the art program: a fresh run writes exactly the files that are
// committed, and a second run writes the same bytes again.
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// A build without FreeType has no art program; its tests are skipped there.
#ifndef ERZFRONT_ART
#define ERZFRONT_ART ""
#endif

namespace {

using testsupport::ReadText;

namespace fs = std::filesystem;

const char* const Outputs[] = {
    "data/boden.bmp",
    "data/steinb.bmp",
    "data/energiel.bmp",
    "data/panzerl.bmp",
    "data/hubl.bmp",
    "data/MELA.bmp",
    "data/bhql.bmp",
    "data/hql.bmp",
    "data/mauer.bmp",
    "art/builtin/BuiltinArt.cpp",
    "art/builtin/BuiltinFont.cpp",
    "art/icon/erzfront.xpm",
};

// The offset of the first differing byte, or -1 when both are equal.
long FirstDifference(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return static_cast<long>(i);
        }
    }
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

class ArtProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(ERZFRONT_ART).empty()) {
            GTEST_SKIP() << "built without the art program";
        }
        m_root = fs::temp_directory_path() / ("erzfront-art-test-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override {
        if (!m_root.empty()) {
            fs::remove_all(m_root);
        }
    }

    int Run(const fs::path& root) const {
        const std::string command =
            std::string("\"") + ERZFRONT_ART + "\" \"" + root.string() + "\"";
        return std::system(command.c_str());
    }

    fs::path m_root;
};

TEST_F(ArtProgram, FreshRunEqualsTheCommittedFiles) {
    ASSERT_EQ(0, Run(m_root));
    for (const char* file : Outputs) {
        const std::string committed = ReadText(fs::path(ERZFRONT_SOURCE_DIR) / file);
        const std::string fresh = ReadText(m_root / file);
        ASSERT_FALSE(fresh.empty()) << file << " was not written";
        EXPECT_EQ(-1, FirstDifference(committed, fresh))
            << file << " differs from a fresh run (sizes " << committed.size() << " and "
            << fresh.size() << "); run erzfront-art on the source tree";
    }
}

TEST_F(ArtProgram, SecondRunWritesTheSameBytes) {
    ASSERT_EQ(0, Run(m_root / "a"));
    ASSERT_EQ(0, Run(m_root / "b"));
    for (const char* file : Outputs) {
        EXPECT_EQ(-1, FirstDifference(ReadText(m_root / "a" / file), ReadText(m_root / "b" / file)))
            << file;
    }
}

// The desktop icon: an XPM of 48 × 48 pixels with a transparent surround.
TEST(AppIcon, IsA48By48XpmWithTransparency) {
    std::ifstream in(fs::path(ERZFRONT_SOURCE_DIR) / "art/icon/erzfront.xpm");
    std::string line;
    std::vector<std::string> strings;
    while (std::getline(in, line)) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (open != std::string::npos && close > open) {
            strings.push_back(line.substr(open + 1, close - open - 1));
        }
    }
    ASSERT_FALSE(strings.empty());
    int width = 0, height = 0, colours = 0, perPixel = 0;
    std::istringstream(strings[0]) >> width >> height >> colours >> perPixel;
    EXPECT_EQ(48, width);
    EXPECT_EQ(48, height);
    ASSERT_EQ(static_cast<std::size_t>(1 + colours + height), strings.size());
    bool transparent = false;
    for (int i = 1; i <= colours; ++i) {
        transparent = transparent || strings[i].ends_with("c None");
    }
    EXPECT_TRUE(transparent);
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(static_cast<std::size_t>(width * perPixel), strings[1 + colours + y].size())
            << "row " << y;
    }
}

TEST_F(ArtProgram, WithoutARootItFailsWithUsage) {
    const std::string command = std::string("\"") + ERZFRONT_ART + "\" 2>/dev/null";
    EXPECT_NE(0, std::system(command.c_str()));
}

} // namespace
