// Damaged, missing and odd data files, through the simulator: each picture
// file and the level file in turn is replaced by something the game cannot
// use, and the game must report it in the error box's words and play on.
// Files that would hang a careless reader or run it out of memory (FIFOs,
// devices, huge sparse files, run-length bombs) are refused at once, which
// the simulator's processor time and peak memory show.
#include "HardeningSupport.h"

#include "platform/Bitmap.h"
#include "platform/BmpFile.h"
#include "platform/Utf8.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace hardening {
namespace {

using testsupport::Json;
using testsupport::SimFolder;

const char* const PictureFiles[] = {"boden.bmp",   "steinb.bmp", "energiel.bmp",
                                    "panzerl.bmp", "hubl.bmp",   "MELA.bmp",
                                    "bhql.bmp",    "hql.bmp",    "mauer.bmp"};

// After start: dump, then play with every kind of input and every timer,
// then dump again. The positions hit the shipped level's headquarters and
// robots when they were read, and nothing when they were not.
const char* const PlayScript = R"(seed 3
start
dump
run 5000
click 90 90
press Image3
press Image3 right
press Image3 middle
hover Image3
hover Panel1
hover Shape1
click 165 77
hover Image6
press Image6
click 400 300
click 165 119 shift
press Image10 right
click 600 200 middle
click 500 400 right
click -50 -50
click 5000 5000 right
click 2000000000 -2000000000
move 100 100
key Left
key Right
key Up
key Down
key F5
key 65
key 255
paint
run 5000
timer1 3
timer2 3
animate 2
backdrop
move 7 8
dump
)";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string OpenError(const std::string& file) {
    return "Datei " + file + " kann nicht geöffnet werden.";
}

std::string ConversionError(const std::string& text) {
    return "'" + text + "' ist kein gültiger Integerwert.";
}

const std::string InvalidBitmap = "Bitmap ist ungültig.";

// Bytes that are no file format at all, the same every run.
std::string Garbage(std::size_t size) {
    std::string bytes = "\x00\xff";
    std::uint32_t state = 12345;
    while (bytes.size() < size) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

// Runs the play script and checks what every bad file must leave: the script
// ran to its end, both dumps are well-formed JSON in valid UTF-8, they show
// exactly the expected errors, the play added none, and the input and the
// timers still worked.
std::vector<Json> PlayAndCheck(const SimFolder& folder, const std::vector<std::string>& errors,
                               const std::string& name) {
    const testsupport::SimResult result = folder.Run(PlayScript);
    EXPECT_EQ(0, result.ExitCode) << name << ": " << result.Err;
    EXPECT_TRUE(platform::IsValidUtf8(result.Out)) << name << ": the dump is not valid UTF-8";
    if (result.Dumps.size() != 2) {
        ADD_FAILURE() << name << ": expected 2 dumps, actual " << result.Dumps.size();
        return result.Dumps;
    }
    for (const Json& dump : result.Dumps) {
        EXPECT_EQ(errors, StringList(dump["errors"])) << name;
    }
    EXPECT_EQ("0 0 7 8 ", result.Last()["title"].Str()) << name << ": the mouse moves still count";
    // Where the first robot was read, the clicks sent it away and the timers moved it.
    const Json& robot = testsupport::UnitInSlot(result.Dumps[0], 1);
    if (!robot.IsNull() && robot["x"].Int() == 150 && robot["y"].Int() == 62) {
        EXPECT_NE(150, testsupport::UnitInSlot(result.Last(), 1)["x"].Int()) << name;
    }
    return result.Dumps;
}

// One way of spoiling a picture file, with the error it must give.
struct PictureCase {
    const char* Name;
    enum class Expect { OpenError, Invalid, None } Error;
    void (*Make)(const SimFolder& folder, const std::string& file);
};

platform::Bitmap Strip(int width, int height) {
    platform::Bitmap bitmap(width, height);
    bitmap.Fill(platform::Rgb(40, 120, 60));
    return bitmap;
}

void Truncate(const SimFolder& folder, const std::string& file, std::size_t keep) {
    const std::string bytes = ReadFile(folder.Path(file));
    folder.Write(file, bytes.substr(0, std::min(keep, bytes.size())));
}

const PictureCase PictureCases[] = {
    {"Missing", PictureCase::Expect::OpenError,
     [](const SimFolder& f, const std::string& file) { f.Remove(file); }},
    {"Empty", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) { f.Write(file, ""); }},
    {"Directory", PictureCase::Expect::OpenError,
     [](const SimFolder& f, const std::string& file) { f.MakeDirectory(file); }},
    {"TruncatedInSignature", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) { Truncate(f, file, 1); }},
    {"TruncatedAfterFileHeader", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) { Truncate(f, file, 14); }},
    {"TruncatedInInfoHeader", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) { Truncate(f, file, 30); }},
    {"TruncatedAfterHeaders", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) { Truncate(f, file, 54); }},
    {"TruncatedInPixels", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) {
         Truncate(f, file, std::filesystem::file_size(f.Path(file)) / 2);
     }},
    {"TruncatedByOneByte", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) {
         Truncate(f, file, std::filesystem::file_size(f.Path(file)) - 1);
     }},
    {"Garbage", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) { f.Write(file, Garbage(5000)); }},
    {"Png", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) {
         f.Write(file, ReadFile(FixturePath("picture.png")));
     }},
    {"Gif", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) {
         f.Write(file, ReadFile(FixturePath("picture.gif")));
     }},
    {"PngSignatureOnly", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) {
         f.Write(file, std::string("\x89PNG\r\n\x1a\n", 8));
     }},
    {"Smallest", PictureCase::Expect::None,
     [](const SimFolder& f, const std::string& file) { f.WriteBitmap(file, Strip(1, 1)); }},
    {"WidestAllowed", PictureCase::Expect::None,
     [](const SimFolder& f, const std::string& file) {
         f.WriteBitmap(file, Strip(platform::MaxBmpSide, 1));
     }},
    {"TallestAllowed", PictureCase::Expect::None,
     [](const SimFolder& f, const std::string& file) {
         f.WriteBitmap(file, Strip(1, platform::MaxBmpSide));
     }},
    {"OnePixelTooWide", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) {
         f.WriteBitmap(file, Strip(platform::MaxBmpSide + 1, 1));
     }},
    {"OnePixelTooTall", PictureCase::Expect::Invalid,
     [](const SimFolder& f, const std::string& file) {
         f.WriteBitmap(file, Strip(1, platform::MaxBmpSide + 1));
     }},
};

class BadPictureTest : public testing::TestWithParam<std::tuple<const char*, const PictureCase*>> {
};

// A bad picture stops the start-up before the level is read: the error box
// shows it, and the game runs on with an empty map. A picture at the size
// limit loads, and the level with it.
TEST_P(BadPictureTest, ReportsTheErrorAndPlaysOn) {
    const std::string file = std::get<0>(GetParam());
    const PictureCase& c = *std::get<1>(GetParam());
    SimFolder folder;
    c.Make(folder, file);
    std::vector<std::string> errors;
    if (c.Error == PictureCase::Expect::OpenError) {
        errors.push_back(OpenError(file));
    } else if (c.Error == PictureCase::Expect::Invalid) {
        errors.push_back(InvalidBitmap);
    }
    const std::vector<Json> dumps = PlayAndCheck(folder, errors, file + " " + c.Name);
    if (dumps.empty()) {
        return;
    }
    const bool levelRead = c.Error == PictureCase::Expect::None;
    EXPECT_EQ(levelRead ? 1 : 0, dumps[0]["counts"]["buildings"].Int()) << file << " " << c.Name;
    EXPECT_EQ(levelRead ? 2 : 0, dumps[0]["counts"]["units"].Int()) << file << " " << c.Name;
}

std::string
PictureCaseName(const testing::TestParamInfo<std::tuple<const char*, const PictureCase*>>& info) {
    std::string file = std::get<0>(info.param);
    file = file.substr(0, file.find('.'));
    return file + "_" + std::get<1>(info.param)->Name;
}

std::vector<const PictureCase*> AllPictureCases() {
    std::vector<const PictureCase*> cases;
    for (const PictureCase& c : PictureCases) {
        cases.push_back(&c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, BadPictureTest,
                         testing::Combine(testing::ValuesIn(PictureFiles),
                                          testing::ValuesIn(AllPictureCases())),
                         PictureCaseName);

// The shipped level's layout, written here so that the cuts below land where
// their expectations say: three deposits, the headquarters, two robots.
const std::string Level = "1500\n1500\n"
                          "st\n1\n330\n230\n"
                          "st\n2\n860\n120\n"
                          "st\n3\n420\n640\n"
                          "hq\n1\n60\n60\n"
                          "arrob\n1\n150\n62\n"
                          "arrob\n2\n150\n104\n";

std::string Cut(std::size_t keep) {
    return Level.substr(0, keep);
}

std::string CutBefore(const std::string& tail) {
    return Level.substr(0, Level.rfind(tail));
}

struct LevelCase {
    const char* Name;
    std::string Content; // the file's bytes, or the fixture's name
    enum class Shape { File, Fixture, Missing, Directory } Kind;
    std::vector<std::string> Errors;
    int Units; // counts after start
    int Buildings;
    int Metal;
};

const std::string LongNumber(200000, '7');

const LevelCase LevelCases[] = {
    {"Missing", "", LevelCase::Shape::Missing, {OpenError("lev1.dat")}, 0, 0, 2000},
    {"Directory", "", LevelCase::Shape::Directory, {OpenError("lev1.dat")}, 0, 0, 2000},
    {"Empty", "", LevelCase::Shape::File, {ConversionError("")}, 0, 0, 2000},
    {"WholeLevel", Level, LevelCase::Shape::File, {}, 2, 1, 1500},
    {"CutInTheFirstStock", Cut(3), LevelCase::Shape::File, {ConversionError("")}, 0, 0, 2000},
    {"CutInTheSecondStock", Cut(7), LevelCase::Shape::File, {}, 0, 0, 15},
    {"CutAfterAKeyword", Cut(13), LevelCase::Shape::File, {ConversionError("")}, 0, 0, 1500},
    {"CutInADepositsY", Cut(20), LevelCase::Shape::File, {}, 0, 0, 1500},
    {"CutInTheHeadquarters",
     CutBefore("60\narrob\n1"),
     LevelCase::Shape::File,
     {ConversionError("")},
     0,
     0,
     1500},
    {"CutInTheLastUnitsY", CutBefore("4\n"), LevelCase::Shape::File, {}, 2, 1, 1500},
    {"CutInTheLastUnitsX",
     CutBefore("0\n104\n"),
     LevelCase::Shape::File,
     {ConversionError("")},
     1,
     1,
     1500},
    {"Garbage",
     "\x01\x02garbage\x7f\x1b zz\n1\n",
     LevelCase::Shape::File,
     {ConversionError("\x01\x02garbage\x7f\x1b zz")},
     0,
     0,
     2000},
    // A line that is no UTF-8 is read as Windows-1252: 0x89 is the per mille sign.
    {"Png",
     "picture.png",
     LevelCase::Shape::Fixture,
     {ConversionError("\xE2\x80\xB0PNG")},
     0,
     0,
     2000},
    // The box shows the whole line, its NUL bytes too, read as Windows-1252
    // (0xF0 is ð, 0xFF ÿ, 0xF9 ù, 0x84 „).
    {"Gif",
     "picture.gif",
     LevelCase::Shape::Fixture,
     {ConversionError(
         std::string("GIF89a\x03\x00\x03\x00\xC3\xB0\x00\x00\x00\x00\xC3\xBF\x00\x00\x00!"
                     "\xC3\xB9\x04\x00\x00\x00\x00\x00,"
                     "\x00\x00\x00\x00\x03\x00\x03\x00\x00\x02\x03\xE2\x80\x9E\x7F\x05\x00;",
                     49))},
     0,
     0,
     2000},
    // Every entry at the ends of the 32-bit range, where sums wrap.
    {"ExtremeCoordinates",
     "1500\n1500\nst\n1\n2147483647\n-2147483648\nst\n2\n-2147483648\n2147483647\n"
     "hq\n1\n2147483647\n2147483647\nMELA\n2\n-2147483648\n-2147483648\n"
     "arrob\n1\n2147483647\n-2147483648\nlheli\n2\n-2147483648\n2147483647\n"
     "lpan\n3\n2147483630\n2147483630\n",
     LevelCase::Shape::File,
     {},
     3,
     2,
     1500},
    // Saved by an editor that marks its UTF-8 with a byte order mark.
    {"ByteOrderMark",
     "\xEF\xBB\xBF" + Level,
     LevelCase::Shape::File,
     {ConversionError("\xEF\xBB\xBF"
                      "1500")},
     0,
     0,
     2000},
    // Saved as UTF-16: the first line is no UTF-8, so its byte order mark is
    // read as Windows-1252 (ÿþ), and each character's NUL byte shows.
    {"Utf16",
     std::string("\xFF\xFE"
                 "1\0"
                 "5\0"
                 "0\0"
                 "0\0\r\0\n\0",
                 14),
     LevelCase::Shape::File,
     {ConversionError(std::string("\xC3\xBF\xC3\xBE"
                                  "1\x00"
                                  "5\x00"
                                  "0\x00"
                                  "0\x00",
                                  12))},
     0,
     0,
     2000},
    {"NumberPast32Bits",
     "1500\n99999999999\n",
     LevelCase::Shape::File,
     {ConversionError("99999999999")},
     0,
     0,
     2000},
    // The box shows the first 1000 characters of a longer text, then "…".
    {"VeryLongLine",
     LongNumber + "\n1\n",
     LevelCase::Shape::File,
     {"'" + LongNumber.substr(0, 999) + "…."},
     0,
     0,
     2000},
};

class BadLevelTest : public testing::TestWithParam<const LevelCase*> {};

// The level is read entry by entry until the first bad number: what was read
// stays, the error box names the bad line, and the game plays on.
TEST_P(BadLevelTest, ReportsTheErrorAndPlaysOn) {
    const LevelCase& c = *GetParam();
    SimFolder folder;
    const std::string name = c.Name;
    if (c.Kind == LevelCase::Shape::Missing) {
        folder.Remove("lev1.dat");
    } else if (c.Kind == LevelCase::Shape::Directory) {
        folder.MakeDirectory("lev1.dat");
    } else if (c.Kind == LevelCase::Shape::Fixture) {
        folder.Write("lev1.dat", ReadFile(FixturePath(c.Content)));
    } else {
        folder.Write("lev1.dat", c.Content);
    }
    const std::vector<Json> dumps = PlayAndCheck(folder, c.Errors, name);
    if (dumps.empty()) {
        return;
    }
    EXPECT_EQ(c.Units, dumps[0]["counts"]["units"].Int()) << name;
    EXPECT_EQ(c.Buildings, dumps[0]["counts"]["buildings"].Int()) << name;
    EXPECT_EQ(c.Metal, dumps[0]["metal"].Int()) << name;
}

std::vector<const LevelCase*> AllLevelCases() {
    std::vector<const LevelCase*> cases;
    for (const LevelCase& c : LevelCases) {
        cases.push_back(&c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LevelFile, BadLevelTest, testing::ValuesIn(AllLevelCases()),
                         [](const testing::TestParamInfo<const LevelCase*>& info) {
                             return std::string(info.param->Name);
                         });

// The costs are measured on Linux, where the child's peak memory comes with
// its exit status and where FIFOs and devices lie in the file system.
#ifndef _WIN32

// What a start-up of the game cost in the simulator: what the dump says, and
// the run's processor time and peak resident memory. A run that outlasts the
// deadline is killed, so that a file that hangs the game fails the test.
struct MeasuredRun {
    std::vector<std::string> Errors;
    bool Finished = false;
    double CpuSeconds = 0;
    long PeakKiB = 0;
};

MeasuredRun StartMeasured(const SimFolder& folder) {
    folder.Write("script.sim", "start\ndump\n");
    const std::string dir = folder.Path().string();
    const std::string out = folder.Path("sim.out").string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::chdir(dir.c_str()) == 0 && fd >= 0 && ::dup2(fd, 1) == 1) {
            ::execl(ERZFRONT_SIM, ERZFRONT_SIM, "script.sim", static_cast<char*>(nullptr));
        }
        ::_exit(127);
    }
    MeasuredRun run;
    int status = 0;
    rusage usage{};
    while (pid > 0 && ::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.Finished = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.CpuSeconds = ProcessorSeconds(usage);
    run.PeakKiB = usage.ru_maxrss;
    std::istringstream lines(ReadFile(out));
    for (std::string line; std::getline(lines, line);) {
        run.Errors = StringList(Json::Parse(line)["errors"]);
    }
    return run;
}

// A few bytes of run-length codes that declare a square picture.
std::string RleBomb(int bitCount, int side, const std::string& codes) {
    std::string palette;
    for (int i = 0; i < 16; ++i) {
        palette += std::string{static_cast<char>(i * 16), static_cast<char>(255 - i * 16), 77, 0};
    }
    const auto le = [](std::uint32_t value) {
        return std::string{static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    };
    const std::uint32_t offset = 14 + 40 + 64;
    return "BM" + le(offset + static_cast<std::uint32_t>(codes.size())) + le(0) + le(offset) +
           le(40) + le(side) + le(side) + le(1 | (bitCount << 16)) + le(bitCount == 8 ? 1 : 2) +
           le(static_cast<std::uint32_t>(codes.size())) + le(2835) + le(2835) + le(16) + le(0) +
           palette + codes;
}

// Files that hang, exhaust or stall a careless reader, each with the error the
// game must show, at once and for little memory.
struct CostCase {
    const char* Name;
    const char* File;
    void (*Make)(const SimFolder& folder, const std::string& file);
    bool OpenError; // else "Bitmap ist ungültig"
};

void Link(const SimFolder& folder, const std::string& file, const char* target) {
    folder.Remove(file);
    std::filesystem::create_symlink(target, folder.Path(file));
}

const CostCase CostCases[] = {
    // 120 bytes that loaded in 7.8 s with 2.1 GB.
    {"PictureOf16384Squared", "boden.bmp",
     [](const SimFolder& f, const std::string& file) {
         f.Write(file, RleBomb(4, 16384, std::string("\0\1", 2)));
     },
     false},
    {"PictureAtTheSideLimitWhoseCodesStop", "boden.bmp",
     [](const SimFolder& f, const std::string& file) {
         f.Write(file, RleBomb(8, platform::MaxBmpSide, "\xFF\x01"));
     },
     false},
    {"PictureFifo", "boden.bmp",
     [](const SimFolder& f, const std::string& file) {
         f.Remove(file);
         ::mkfifo(f.Path(file).c_str(), 0600);
     },
     true},
    {"PicturePaddedTo3GB", "boden.bmp",
     [](const SimFolder& f, const std::string& file) {
         std::filesystem::resize_file(f.Path(file), std::uint64_t{3} << 30);
     },
     true},
    {"PictureLinkedToDevZero", "mauer.bmp",
     [](const SimFolder& f, const std::string& file) { Link(f, file, "/dev/zero"); }, true},
    {"LevelFifo", "lev1.dat",
     [](const SimFolder& f, const std::string& file) {
         f.Remove(file);
         ::mkfifo(f.Path(file).c_str(), 0600);
     },
     true},
    {"LevelLinkedToDevZero", "lev1.dat",
     [](const SimFolder& f, const std::string& file) { Link(f, file, "/dev/zero"); }, true},
    {"LevelLinkedToDevUrandom", "lev1.dat",
     [](const SimFolder& f, const std::string& file) { Link(f, file, "/dev/urandom"); }, true},
    // A read that fails: the first page of the process's memory is not mapped.
    {"LevelLinkedToProcSelfMem", "lev1.dat",
     [](const SimFolder& f, const std::string& file) { Link(f, file, "/proc/self/mem"); }, true},
    {"LevelOneByteOver4MiB", "lev1.dat",
     [](const SimFolder& f, const std::string& file) {
         std::filesystem::resize_file(f.Path(file), (std::uint64_t{4} << 20) + 1);
     },
     true},
};

class CostTest : public testing::TestWithParam<const CostCase*> {};

TEST_P(CostTest, RefusedAtOnceForLittleMemory) {
    const CostCase& c = *GetParam();
    const MeasuredRun shipped = StartMeasured(SimFolder());
    ASSERT_TRUE(shipped.Finished);
    ASSERT_EQ(std::vector<std::string>{}, shipped.Errors);
    SimFolder folder;
    c.Make(folder, c.File);
    const MeasuredRun run = StartMeasured(folder);
    ASSERT_TRUE(run.Finished) << "the game did not start within 30 s";
    EXPECT_EQ(std::vector<std::string>{c.OpenError ? OpenError(c.File) : InvalidBitmap},
              run.Errors);
    // Far from what a correct build spends, and from what reading the file or
    // making the declared picture would (64 MiB and more).
    EXPECT_LT(run.CpuSeconds, 10.0);
    EXPECT_LT(run.PeakKiB, shipped.PeakKiB + 32 * 1024) << "shipped data: " << shipped.PeakKiB;
}

std::vector<const CostCase*> AllCostCases() {
    std::vector<const CostCase*> cases;
    for (const CostCase& c : CostCases) {
        cases.push_back(&c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(HarmfulFiles, CostTest, testing::ValuesIn(AllCostCases()),
                         [](const testing::TestParamInfo<const CostCase*>& info) {
                             return std::string(info.param->Name);
                         });

#endif

} // namespace
} // namespace hardening
