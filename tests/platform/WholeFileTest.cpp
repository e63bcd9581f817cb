// Tests of reading a whole file: regular files are read byte for byte up to
// the size limit; every other kind of file, a larger one and a failed read
// give the file error at once, without waiting and without memory to speak of.
#include "CostMeter.h"

#include "platform/Error.h"
#include "platform/WholeFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t Limit = 100000;

// Far above what refusing a file costs, far below what reading the devices
// and the large files below would.
constexpr double MostSeconds = 5;
constexpr long MostKiB = 16 * 1024;

// Opens a FIFO's writing end when a reader still waits on it after a while,
// so that a build whose open blocks fails the test instead of hanging it.
class FifoRescue {
public:
    explicit FifoRescue(const std::string& path)
        : m_thread([this, path] {
              std::unique_lock lock(m_mutex);
              while (
                  !m_finished.wait_for(lock, std::chrono::seconds(10), [this] { return m_done; })) {
                  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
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

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_thread;
};

class WholeFileTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_folder = fs::path(testing::TempDir()) /
                   ("erzfront-whole-file-" + name + "-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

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
    const fs::path umlautFolder = m_folder / "C_Spiele" /
                                  "\xC3\x9C"
                                  "bung";
    fs::create_directories(umlautFolder);
    std::ofstream(umlautFolder / "lev1.dat", std::ios::binary) << "1500\r\n";
    fs::create_symlink(Write("target.bin", "linked"), Path("link.bin"));
    const struct {
        const char* Name;
        std::string Path;
        std::string Bytes;
    } cases[] = {
        {"empty", Write("empty.bin", ""), ""},
        {"with NUL bytes", Write("nul.bin", std::string("a\0b\0", 4)), std::string("a\0b\0", 4)},
        {"exactly at the limit, in many reads", Write("limit.bin", atLimit), atLimit},
        {"through a link to a regular file", Path("link.bin"), "linked"},
        {"in a folder with an umlaut", (umlautFolder / "lev1.dat").string(), "1500\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Bytes, Outcome(c.Path)) << c.Name;
    }
}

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

    const FifoRescue rescue(Path("fifo"));
    for (const char* name : {"missing", "", "fifo", "socket", "null", "zero", "urandom", "mem",
                             "over.bin", "sparse.bin"}) {
        const std::string path = Path(name);
        std::string outcome;
        const Cost cost = Measure([&] { outcome = Outcome(path); });
        EXPECT_EQ("Datei " + path + " kann nicht geöffnet werden", outcome) << name;
        EXPECT_LT(cost.Seconds, MostSeconds) << name;
        EXPECT_LT(cost.PeakGrowthKiB, MostKiB) << name;
    }
    ::close(unixSocket);
}

} // namespace
} // namespace platform
