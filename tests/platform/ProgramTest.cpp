// The tests' process helper, on Linux and on Windows alike: output and errors
// into one file, a file the helper lets go of once the program has ended, and
// a redirection it cannot open reported as such instead of running the
// program without it.
#include "support/Program.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

using testsupport::ProgramCall;
using testsupport::ReadText;
using testsupport::RunProgram;

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = testsupport::MakeTempFolder("erzfront-program");
        // A dump on standard output, then a malformed line: a message on
        // standard error and status 2.
        std::ofstream(m_folder / "script.sim", std::ios::binary) << "start\ndump\nnonsense\n";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    ProgramCall SimCall() const {
        ProgramCall call;
        call.Arguments = {ERZFRONT_SIM, "script.sim"};
        call.WorkingDir = m_folder;
        return call;
    }

    fs::path m_folder;
};

TEST_F(ProgramTest, OutputAndErrorsShareOneFileThatIsLetGoAfterwards) {
    ProgramCall call = SimCall();
    call.Output = m_folder / "both.txt";
    call.Errors = call.Output;
    ASSERT_EQ(2, RunProgram(call));
    const std::string both = ReadText(call.Output);
    EXPECT_NE(std::string::npos, both.find("{\"")) << "no dump in:\n" << both;
    EXPECT_NE(std::string::npos, both.find("nonsense")) << "no error in:\n" << both;
    // A handle still open in this process keeps the file on Windows for
    // good. Wine may close the ended program's own a moment after the wait.
    std::error_code error;
    for (int attempt = 0; attempt < 100 && !fs::remove(call.Output, error); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(fs::exists(call.Output)) << error.message();
#ifdef __linux__
    // Linux removes a file that is still open, so removing it shows
    // nothing there: no descriptor of this process may still name it.
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code unreadable;
        const fs::path target = fs::read_symlink(fd.path(), unreadable);
        EXPECT_EQ(target.filename().string().rfind("both.txt", 0), std::string::npos)
            << "descriptor " << fd.path().filename() << " still names " << target;
    }
#endif
}

TEST_F(ProgramTest, ARedirectionThatCannotBeOpenedIsReportedAndLeavesNoFileOpen) {
    const fs::path missingFolder = m_folder / "missing";
    struct Case {
        const char* Name;
        fs::path ProgramCall::*Field;
    };
    for (const Case& c : {Case{"input", &ProgramCall::Input}, Case{"output", &ProgramCall::Output},
                          Case{"errors", &ProgramCall::Errors}}) {
        ProgramCall call = SimCall();
        call.Output = m_folder / "out.txt";
        call.Errors = m_folder / "err.txt";
        call.*c.Field = missingFolder / "file.txt";
        EXPECT_EQ(127, RunProgram(call)) << c.Name;
        EXPECT_FALSE(fs::exists(missingFolder)) << c.Name;
        std::error_code error;
        fs::remove(m_folder / "out.txt", error);
        EXPECT_FALSE(error) << c.Name << ": " << error.message();
        fs::remove(m_folder / "err.txt", error);
        EXPECT_FALSE(error) << c.Name << ": " << error.message();
    }
}

} // namespace
