// Tests of reading a whole file: regular files are read byte for byte up to
// the size limit; every other kind of file, a larger one and a failed read
// give the file error at once, without waiting and without memory to speak of.
#include "CostMeter.h"

#include "platform/Error.h"
#include "platform/WholeFile.h"
#include "support/Program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t Limit = 100000;

// Processor time far above what refusing a file costs, far below what
// reading the devices and the large files below would. Waiting costs no
// processor time: a reader that waits on the FIFO is caught by its rescue.
constexpr double MostCpuSeconds = 5;
constexpr long MostKiB = 16 * 1024;

#ifndef _WIN32
// Opens a FIFO's writing end when a reader still waits on it after a while,
// so that a build whose open blocks fails the test instead of hanging it.
class FifoRescue {
public:
    explicit FifoRescue(const std::string& path)
        : m_thread([this, path] {
              std::unique_lock lock(m_mutex);
              while (
                  !m_finished.wait_for(lock, std::chrono::seconds(10), [this] { return m_done; })) {
                  // Opened without blocking, the writing end exists only
                  // while a reader holds the FIFO open.
                  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      m_rescued = true;
                      ::close(fd);
                  }
              }
          }) {}
    ~FifoRescue() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_all();
        m_thread.join();
    }
    FifoRescue(const FifoRescue&) = delete;
    FifoRescue& operator=(const FifoRescue&) = delete;

    // Whether a reader was found waiting on the FIFO and set free.
    bool Rescued() {
        const std::lock_guard lock(m_mutex);
        return m_rescued;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    bool m_rescued = false;
    std::thread m_thread;
};

#endif

class WholeFileTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_folder = testsupport::MakeTempFolder("erzfront-whole-file-" + name);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // The file's name as the game holds names, in UTF-8.
    std::string Path(const std::string& name) const { return Utf8(m_folder / name); }
    static std::string Utf8(const fs::path& path) {
        const std::u8string name = path.u8string();
        return std::string(name.begin(), name.end());
    }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    fs::path m_folder;
};

// The bytes read, or the error text.
std::string Outcome(const std::string& name, std::uint64_t limit = Limit) {
    try {
        return ReadWholeFile(name, limit);
    } catch (const Error& error) {
        return error.what();
    }
}

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    }
    return bytes;
}

TEST_F(WholeFileTest, ReadsARegularFileByteForByte) {
    const std::string atLimit = Pattern(Limit);
    const fs::path umlautFolder = m_folder / "C_Spiele" / u8"\u00dcbung";
    fs::create_directories(umlautFolder);
    std::ofstream(umlautFolder / "lev1.dat", std::ios::binary) << "1500\r\n";
    struct Case {
        const char* Name;
        std::string Path;
        std::string Bytes;
    };
    std::vector<Case> cases = {
        {"empty", Write("empty.bin", ""), ""},
        // Not "nul.bin": on Windows that name is the null device.
        {"with NUL bytes", Write("zeros.bin", std::string("a\0b\0", 4)),
         std::string("a\0b\0", 4)},
        {"exactly at the limit, in many reads", Write("limit.bin", atLimit), atLimit},
        {"in a folder with an umlaut", Utf8(umlautFolder / "lev1.dat"), "1500\r\n"},
    };
#ifndef _WIN32
    // MinGW's library makes no links on Windows.
    fs::create_symlink(Write("target.bin", "linked"), Path("link.bin"));
    cases.push_back({"through a link to a regular file", Path("link.bin"), "linked"});
#endif
    for (const auto& c : cases) {
        EXPECT_EQ(c.Bytes, Outcome(c.Path)) << c.Name;
    }
}

#ifdef _WIN32

// Windows' kinds of file that are no disk file: devices by their reserved
// names, a named pipe (which would wait for its writer) and a folder; and a
// file over the limit.
TEST_F(WholeFileTest, RefusesDevicesPipesAndFoldersAtOnce) {
    const std::wstring pipeName =
        L"\\\\.\\pipe\\erzfront-whole-file-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1,
                                         4096, 4096, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, pipe);
    fs::create_directory(m_folder / "folder");
    Write("over.bin", Pattern(Limit + 1));
    const std::string pipePath = Utf8(fs::path(pipeName));
    for (const std::string& name : {std::string("NUL"), std::string("CON"), pipePath,
                                    Path("folder"), Path("missing"), Path("over.bin")}) {
        std::string outcome;
        const Cost cost = Measure([&] { outcome = Outcome(name); });
        EXPECT_EQ("Datei " + name + " kann nicht geöffnet werden", outcome) << name;
        EXPECT_LT(cost.CpuSeconds, MostCpuSeconds) << name;
    }
    CloseHandle(pipe);
}

#else

// Each kind of file that is no regular file, or too large, or cannot be read.
TEST_F(WholeFileTest, RefusesWhatIsNoRegularFileOfAUsableSizeAtOnce) {
    ASSERT_EQ(0, ::mkfifo(Path("fifo").c_str(), 0600));
    const int unixSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    Path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(0, ::bind(unixSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    for (const char* device : {"/dev/null", "/dev/zero", "/dev/urandom", "/proc/self/mem"}) {
        fs::create_symlink(device, Path(fs::path(device).filename().string()));
    }
    Write("over.bin", Pattern(Limit + 1));
    // Sparse: the size is there, the blocks are not.
    Write("sparse.bin", "BM");
    fs::resize_file(Path("sparse.bin"), std::uint64_t{3} << 30);

    FifoRescue rescue(Path("fifo"));
    for (const char* name : {"missing", "", "fifo", "socket", "null", "zero", "urandom", "mem",
                             "over.bin", "sparse.bin"}) {
        const std::string path = Path(name);
        std::string outcome;
        const Cost cost = Measure([&] { outcome = Outcome(path); });
        EXPECT_EQ("Datei " + path + " kann nicht geöffnet werden", outcome) << name;
        EXPECT_LT(cost.CpuSeconds, MostCpuSeconds) << name;
        EXPECT_LT(cost.PeakGrowthKiB, MostKiB) << name;
    }
    EXPECT_FALSE(rescue.Rescued()) << "the FIFO was opened to wait for a writer";
    ::close(unixSocket);
}

#endif

} // namespace
} // namespace platform
