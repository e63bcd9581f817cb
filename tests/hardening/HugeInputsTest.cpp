// Inputs far larger than the game's own, through the simulator: a picture at
// the size limit drawn by 250 buildings, level lines of megabytes, millions
// of empty lines, error texts of millions of characters, and every kind of
// input file up to 1 MB. Each loads or is refused with the error box's words,
// and its cost stays within a bound that no correct build comes near:
// seconds of the simulator's processor time, megabytes of its peak memory
// beyond a plain start.
#include "HardeningSupport.h"

#include "platform/Bitmap.h"
#include "platform/BmpFile.h"
#include "platform/Utf8.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace hardening {
namespace {

using testsupport::Json;
using testsupport::SimFolder;
using testsupport::SimResult;

// A run with what it cost: the simulator's processor time and peak resident
// memory (VmHWM), as getrusage reports them for a waited-for child.
struct MeasuredRun {
    SimResult Result;
    double CpuSeconds = 0;
    long PeakKb = 0;
};

#ifdef _WIN32

// On Windows nothing is measured (the costs are checked on Linux).
MeasuredRun RunMeasured(const SimFolder& folder, const std::string& script) {
    MeasuredRun run;
    run.Result = folder.Run(script);
    return run;
}

#else

// Runs the script in a child process of its own, so that the peak memory
// of earlier runs does not count.
MeasuredRun RunMeasured(const SimFolder& folder, const std::string& script) {
    const pid_t child = fork();
    if (child == 0) {
        const SimResult result = folder.Run(script);
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        folder.Write("cost.txt", std::to_string(usage.ru_maxrss) + " " +
                                     std::to_string(ProcessorSeconds(usage)));
        // The simulator's status becomes the child's (one that could not be
        // started, -1, shows as 255).
        _exit(result.ExitCode & 0xFF);
    }
    int status = 0;
    waitpid(child, &status, 0);
    MeasuredRun run;
    std::istringstream cost(testsupport::ReadText(folder.Path("cost.txt")));
    cost >> run.PeakKb >> run.CpuSeconds;
    // The output files the child's run left, read here once more.
    run.Result.ExitCode = WIFEXITED(status)     ? WEXITSTATUS(status)
                          : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                                : -1;
    run.Result.Out = testsupport::ReadText(folder.Path("sim.out"));
    run.Result.Err = testsupport::ReadText(folder.Path("sim.err"));
    std::size_t begin = 0;
    while (begin < run.Result.Out.size()) {
        const std::size_t end = run.Result.Out.find('\n', begin);
        run.Result.Dumps.push_back(Json::Parse(run.Result.Out.substr(begin, end - begin)));
        begin = end == std::string::npos ? run.Result.Out.size() : end + 1;
    }
    return run;
}

#endif

// The peak memory of a plain start on the shipped data, the game's usual footprint.
long UsualPeakKb() {
    static const long peak = [] {
        SimFolder folder;
        return RunMeasured(folder, "start\ndump\n").PeakKb;
    }();
    return peak;
}

constexpr double CpuSecondsBound = 10; // a correct build needs well under one
constexpr long ExtraKbBound = 64 * 1024;

// Under AddressSanitizer the simulator keeps freed blocks in quarantine and
// pads every allocation, so its peak says nothing about the game's own; the
// plain build of the same test holds the memory bound (on Linux, which
// measures it).
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
constexpr bool PeakMemoryMeaningful = false;
#else
constexpr bool PeakMemoryMeaningful = true;
#endif

// AddressSanitizer checks every access and every allocation, so the
// sanitized simulator's time says nothing about the game's own either (4 MB
// of empty level lines take about 10 s there against 0.3 s plain); the plain
// build of the same test holds the time bound (on Linux, which measures it).
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
constexpr bool TimeMeaningful = false;
#else
constexpr bool TimeMeaningful = true;
#endif

void ExpectCheap(const MeasuredRun& run, const std::string& name) {
    if (TimeMeaningful) {
        EXPECT_LT(run.CpuSeconds, CpuSecondsBound) << name;
    }
    if (PeakMemoryMeaningful) {
        ASSERT_GT(run.PeakKb, 0) << name << ": the run's cost was not measured";
        EXPECT_LT(run.PeakKb - UsualPeakKb(), ExtraKbBound)
            << name << ": peak " << run.PeakKb << " kB against " << UsualPeakKb() << " kB";
    }
}

std::vector<std::string> Errors(const MeasuredRun& run) {
    return run.Result.Dumps.empty() ? std::vector<std::string>{"no dump"}
                                    : StringList(run.Result.Last()["errors"]);
}

const std::string FileTooLarge = "Datei lev1.dat kann nicht geöffnet werden.";

// A picture of the largest size drawn by 250 buildings: every full redraw
// copies of each sprite only what can land in the world. The last building
// covers the world, so the world shows that part of the picture.
TEST(HugeInputs, PictureAtTheSizeLimitUsedByTwoHundredFiftyBuildings) {
    constexpr int side = platform::MaxBmpSide;
    const auto colour = [](int x, int y) {
        return platform::Rgb(x & 0xFF, y & 0xFF, 0x40 | ((x >> 8) & 0x0F) << 2 | (y >> 10));
    };
    platform::Bitmap picture(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            picture.SetPixel(x, y, colour(x, y));
        }
    }
    SimFolder folder;
    folder.WriteBitmap("hql.bmp", picture);
    std::vector<std::string> lines{"1500", "1500"};
    for (int slot = 1; slot <= 250; ++slot) {
        const int x = slot == 250 ? -100 : -((slot * 397) % (side + 900)) + 900;
        const int y = slot == 250 ? -200 : -((slot * 211) % (side + 700)) + 700;
        lines.insert(lines.end(), {"hq", std::to_string(slot), std::to_string(x),
                                   std::to_string(y)});
    }
    folder.Write("lev1.dat", testsupport::LevelText(lines));
    const MeasuredRun run =
        RunMeasured(folder, "start\nkey F5\nkey F5\ndump\nsnap world world.bmp\n");
    if (TimeMeaningful) {
        EXPECT_LT(run.CpuSeconds, 30) << "start-up and two full redraws";
    }
    EXPECT_EQ(0, run.Result.ExitCode) << run.Result.Err;
    ASSERT_EQ(1u, run.Result.Dumps.size()) << run.Result.Err;
    EXPECT_EQ(250, run.Result.Last()["counts"]["buildings"].Int());
    EXPECT_EQ(std::vector<std::string>{}, Errors(run));
    const platform::Bitmap world = folder.ReadBitmap("world.bmp");
    int wrong = 0;
    for (int y = 0; y < world.Height(); ++y) {
        for (int x = 0; x < world.Width(); ++x) {
            wrong += world.Pixel(x, y) != colour(x + 100, y + 200) ? 1 : 0;
        }
    }
    EXPECT_EQ(0, wrong) << "world pixels that are not the last building's";
}

struct LevelCase {
    const char* Name;
    std::string (*Make)();
    std::vector<std::string> Errors;
    const char* Label4; // the energy label after start, when the level loads
};

std::string Zeros(std::size_t count) {
    return std::string(count, '0');
}

const LevelCase HugeLevels[] = {
    // 10^8 zeros before "1500" is past the level file's limit of 4 MiB.
    {"HundredMegabyteLine", [] { return Zeros(100000000) + "1500\n1500\n"; }, {FileTooLarge},
     "2000"},
    {"HundredMegabytesOfEmptyLines", [] { return std::string(100000000, '\n'); },
     {FileTooLarge}, "2000"},
    // Just within the limit: the line is the energy, and its label shows the
    // line as written, of which only what fits in the window costs anything.
    {"FourMegabyteLine", [] { return Zeros((4 << 20) - 20) + "1500\n1500\n"; }, {}, nullptr},
    {"FourMegabytesOfEmptyLines", [] { return "1500\n1500\n" + std::string((4 << 20) - 20, '\n'); },
     {}, "1500"},
    // An error text of millions of characters shows its first thousand.
    {"FourMillionCharacterError",
     [] { return std::string(4000000, 'x') + "\n1500\n"; },
     {"'" + std::string(999, 'x') + "…."},
     "2000"},
    {"HundredThousandCharacterError",
     [] { return std::string(100000, '9') + "\n1500\n"; },
     {"'" + std::string(999, '9') + "…."},
     "2000"},
};

class HugeLevelTest : public testing::TestWithParam<const LevelCase*> {};

// Each loads or is refused in the game's words, within the bounds, and the
// game repaints its window twenty times at the cost of any other window.
TEST_P(HugeLevelTest, LoadsOrIsRefusedCheaply) {
    const LevelCase& c = *GetParam();
    SimFolder folder;
    folder.Write("lev1.dat", c.Make());
    std::string script = "start\n";
    for (int i = 0; i < 20; ++i) {
        script += "paint\n";
    }
    script += "dump\n";
    const MeasuredRun run = RunMeasured(folder, script);
    EXPECT_EQ(0, run.Result.ExitCode) << c.Name << run.Result.Err;
    ASSERT_EQ(1u, run.Result.Dumps.size()) << run.Result.Err;
    EXPECT_EQ(c.Errors, Errors(run)) << c.Name;
    const std::string label4 = run.Result.Last()["labels"]["Label4"].Str();
    if (c.Label4 != nullptr) {
        EXPECT_EQ(c.Label4, label4) << c.Name;
    } else {
        EXPECT_EQ(1500, run.Result.Last()["energy"].Int()) << c.Name;
        EXPECT_EQ((4u << 20) - 20 + 4, label4.size()) << c.Name;
    }
    ExpectCheap(run, c.Name);
}

INSTANTIATE_TEST_SUITE_P(HugeInputs, HugeLevelTest, testing::ValuesIn([] {
                             std::vector<const LevelCase*> cases;
                             for (const LevelCase& c : HugeLevels) {
                                 cases.push_back(&c);
                             }
                             return cases;
                         }()),
                         [](const testing::TestParamInfo<const LevelCase*>& info) {
                             return std::string(info.param->Name);
                         });

// A megabyte of anything as the level or as a picture loads or is refused
// within the bounds.
TEST(HugeInputs, EveryInputFileOfOneMegabyteIsCheap) {
    constexpr std::size_t megabyte = 1 << 20;
    std::string entries = "1500\n1500\n";
    while (entries.size() < megabyte) {
        entries += "st\n1\n100\n100\nhq\n1\n60\n60\narrob\n1\n150\n62\n";
    }
    std::string garbage;
    std::uint32_t state = 7;
    while (garbage.size() < megabyte) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>(state >> 24);
    }
    platform::Bitmap picture(590, 590); // 590 × 590 × 3 bytes: just under 1 MiB
    picture.Fill(platform::Rgb(90, 60, 30));
    // 120 bytes of RLE4 that declare a side × side picture and end at once:
    // every pixel is palette colour 0.
    const auto declaring = [](std::uint32_t side) {
        const auto le = [](std::uint32_t value) {
            return std::string{static_cast<char>(value), static_cast<char>(value >> 8),
                               static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
        };
        return "BM" + le(120) + le(0) + le(118) + le(40) + le(side) + le(side) + le(1 | 4 << 16) +
               le(2) + le(2) + le(2835) + le(2835) + le(16) + le(0) + std::string(64, '\x60') +
               std::string("\0\1", 2);
    };
    const struct {
        const char* Name;
        const char* File;
        std::string Content; // empty: the picture above
    } cases[] = {
        {"LevelOfDigits", "lev1.dat", std::string(megabyte, '7')},
        {"LevelOfEmptyLines", "lev1.dat", std::string(megabyte, '\n')},
        {"LevelOfEntries", "lev1.dat", entries},
        {"LevelOfGarbage", "lev1.dat", garbage},
        {"PictureOfGarbage", "hql.bmp", garbage},
        {"LargeGround", "boden.bmp", ""},
        {"LargeHeadquarters", "hql.bmp", ""},
        {"GroundDeclaringTheLargestPicture", "boden.bmp", declaring(platform::MaxBmpSide)},
        {"HeadquartersDeclaringTheLargestPicture", "hql.bmp", declaring(platform::MaxBmpSide)},
        {"PictureDeclaringOnePixelTooMany", "hql.bmp", declaring(platform::MaxBmpSide + 1)},
    };
    for (const auto& c : cases) {
        SimFolder folder;
        if (c.Content.empty()) {
            folder.WriteBitmap(c.File, picture);
        } else {
            folder.Write(c.File, c.Content);
        }
        const MeasuredRun run = RunMeasured(folder, "start\nkey F5\npaint\ndump\n");
        EXPECT_EQ(0, run.Result.ExitCode) << c.Name << run.Result.Err;
        ASSERT_EQ(1u, run.Result.Dumps.size()) << c.Name << run.Result.Err;
        for (const std::string& error : Errors(run)) {
            EXPECT_TRUE(platform::IsValidUtf8(error)) << c.Name;
            EXPECT_LE(error.size(), 1000u * 4 + 4) << c.Name;
        }
        ExpectCheap(run, c.Name);
    }
}

} // namespace
} // namespace hardening
