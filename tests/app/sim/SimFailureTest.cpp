// What stops a simulator run other than a well-formed script: sizes past its
// limits, an error that escapes the game, output that cannot be written and
// script text with control characters. None may abort the program or end it
// with status 0, and every message names the line.
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using testsupport::SimFolder;

namespace {

struct ScreenCase {
    const char* Script;
    int Status;
    const char* Message; // in standard error; empty for none
};

TEST(SimFailure, ScreenTakesSidesUpToTheLimitAndRefusesLargerOnes) {
    const ScreenCase cases[] = {
        {"screen 16384 16384\n", 0, ""},
        {"screen 16384 1\nstart\ndump\n", 0, ""},
        {"screen 1 16384\nstart\ndump\n", 0, ""},
        {"screen 16385 768\nstart\ndump\n", 2, "line 1: number out of range: 16385"},
        {"screen 1024 16385\nstart\ndump\n", 2, "line 1: number out of range: 16385"},
        {"screen 100000 100000\nstart\ndump\n", 2, "line 1: number out of range: 100000"},
    };
    SimFolder folder;
    for (const ScreenCase& c : cases) {
        const auto result = folder.Run(c.Script);
        EXPECT_EQ(c.Status, result.ExitCode) << c.Script << result.Err;
        if (c.Status == 0) {
            EXPECT_EQ("", result.Err) << c.Script;
        } else {
            EXPECT_NE(std::string::npos, result.Err.find(c.Message)) << c.Script << result.Err;
            EXPECT_TRUE(result.Dumps.empty()) << c.Script;
        }
    }
}

// Address space limits, /dev/full and SIGPIPE are Linux's; so is the shell.
#ifndef _WIN32

// A shell command in the folder with the simulator as SIM; its exit status.
int Shell(const SimFolder& folder, const std::string& command) {
    const std::string line =
        "cd '" + folder.Path().string() + "' && SIM='" ERZFRONT_SIM "' && " + command;
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The backdrop of the largest screen does not fit under a 700 MB address
// space: the memory shortage escapes the start, and the run ends with
// status 2 and a message naming the line, not with an abort.
TEST(SimFailure, MemoryShortageEscapingACommandEndsTheRunWithStatusTwo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#else
    SimFolder folder;
    folder.Write("script.sim", "screen 16384 16384\nstart\ndump\n");
    const int status =
        Shell(folder, "ulimit -v 700000 && \"$SIM\" script.sim > sim.out 2> sim.err");
    EXPECT_EQ(2, status);
    EXPECT_EQ("erzfront-sim: line 2: out of memory\n",
              testsupport::ReadText(folder.Path("sim.err")));
    EXPECT_EQ("", testsupport::ReadText(folder.Path("sim.out")));
#endif
}

// A dump or a snapshot that cannot be written in full ends the run at its
// line with status 2: the lines before it have run, those after it have not.
TEST(SimFailure, OutputToAFullDiskEndsTheRunWithAMessage) {
    SimFolder folder;
    folder.Write("dump.sim", "start\n\ndump\nsnap world after.bmp\n");
    EXPECT_EQ(2, Shell(folder, "\"$SIM\" dump.sim > /dev/full 2> dump.err"));
    EXPECT_EQ("erzfront-sim: line 3: the dump could not be written to standard output\n",
              testsupport::ReadText(folder.Path("dump.err")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("after.bmp")));

    // A snapshot of the window is 800 × 584 × 3 bytes and more, past any
    // stream buffer; one of the world is 2.4 MB.
    for (const char* what : {"window", "world", "backdrop"}) {
        const auto result = folder.Run(std::string("start\nsnap ") + what + " /dev/full\ndump\n");
        EXPECT_EQ(2, result.ExitCode) << what;
        EXPECT_NE(std::string::npos,
                  result.Err.find("line 2: Datei /dev/full kann nicht geschrieben werden"))
            << what << ": " << result.Err;
        EXPECT_TRUE(result.Dumps.empty()) << what;
    }
}

// Standard output is a pipe whose reader has gone: the write fails, and the
// run says so instead of dying silently from the signal.
TEST(SimFailure, DumpIntoAClosedPipeEndsTheRunWithAMessage) {
    SimFolder folder;
    folder.Write("script.sim", "start\ndump\n");
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    close(pipeEnds[0]);
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        const int err = open(folder.Path("sim.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        if (chdir(folder.Path().c_str()) == 0) {
            execl(ERZFRONT_SIM, ERZFRONT_SIM, "script.sim", static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(2, WEXITSTATUS(status));
    EXPECT_EQ("erzfront-sim: line 2: the dump could not be written to standard output\n",
              testsupport::ReadText(folder.Path("sim.err")));
}

#endif

// Script text quoted in a message shows whole, its control characters
// escaped: a NUL no longer cuts the message short.
TEST(SimFailure, MessagesQuoteScriptTextWithControlCharactersEscaped) {
    struct Case {
        std::string Line;
        const char* Message;
    };
    const Case cases[] = {
        {std::string("click 1\0 2", 10), "line 2: not a decimal number: 1\\0\n"},
        {std::string("frob\0nicate", 11), "line 2: unknown command: frob\\0nicate\n"},
        {"key \x1b[A", "line 2: not a decimal number: \\x1b[A\n"},
        {"hover \x7f", "line 2: cannot hover over \\x7f\n"},
        {std::string("snap world a\0.bmp", 17),
         "line 2: a file name cannot hold a NUL byte: a\\0.bmp\n"},
    };
    SimFolder folder;
    for (const Case& c : cases) {
        const auto result = folder.Run("start\n" + c.Line + "\ndump\n");
        EXPECT_EQ(2, result.ExitCode) << c.Message;
        EXPECT_EQ(std::string("erzfront-sim: ") + c.Message, result.Err);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("a")));
}

} // namespace
