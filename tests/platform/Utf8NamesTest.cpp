// File names in UTF-8 through the system's calls: a name beyond ASCII and
// beyond the 16-bit range is the file of that name, and a name that is not
// UTF-8 opens nothing, even where a file bears the name its broken bytes
// would convert to. On Linux the bytes are the name; on Windows the wide
// calls are where these go wrong.
#include "platform/Utf8Names.h"
#include "platform/Error.h"
#include "platform/WholeFile.h"
#include "support/Program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class Utf8NamesTest : public testing::Test {
protected:
    void SetUp() override { m_folder = testsupport::MakeTempFolder("erzfront-utf8-names"); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // The name of a file in the folder, in UTF-8.
    std::string Name(const std::string& fileName) const {
        const std::u8string folder = m_folder.u8string();
        return std::string(folder.begin(), folder.end()) + "/" + fileName;
    }

    fs::path m_folder;
};

TEST_F(Utf8NamesTest, ANameBeyondAsciiIsTheFileOfThatName) {
    // ü and ß, and U+1F600, which UTF-16 writes as a surrogate pair.
    const std::string name = "Gr\xC3\xBC\xC3\x9F\x65-\xF0\x9F\x98\x80.dat";
    std::FILE* file = OpenFile(Name(name), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("1500\r\n", file);
    std::fclose(file);

    std::u16string listed;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder)) {
        listed += entry.path().filename().u16string() + u"|";
    }
    EXPECT_TRUE(listed == u"Gr\u00FC\u00DFe-\xD83D\xDE00.dat|") << "another name was made";
    EXPECT_EQ("1500\r\n", ReadWholeFile(Name(name), 100));
}

TEST_F(Utf8NamesTest, ANameThatIsNoUtf8OpensNothing) {
    // The files the broken names below would be taken for if their bytes
    // were replaced by U+FFFD.
    for (const char8_t* replaced : {u8"Gr\uFFFD\uFFFD.dat", u8"lev1\uFFFD.dat"}) {
        std::ofstream(m_folder / fs::path(replaced), std::ios::binary) << "not this one";
    }
    for (const std::string& broken :
         {std::string("Gr\xFC\xDF.dat"), std::string("lev1\xE2\x82.dat")}) {
        std::FILE* file = OpenFile(Name(broken), "rb");
        EXPECT_EQ(nullptr, file) << "opened in place of " << broken;
        if (file != nullptr) {
            std::fclose(file);
        }
        EXPECT_THROW(ReadWholeFile(Name(broken), 100), Error) << broken;
    }
}

} // namespace
} // namespace platform
