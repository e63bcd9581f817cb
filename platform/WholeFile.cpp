#include "platform/WholeFile.h"

#include "platform/Error.h"
#include "platform/Utf8Names.h"

#include <array>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The game opens its level and pictures by name from its working folder, and
// anyone can put something else there under that name: a FIFO (whose open
// would wait for a writer forever), a link to a device that never ends, a
// huge sparse file. Only a regular file of a size the caller can use is read.

namespace platform {

namespace {

#ifdef _WIN32

// A regular file opened for reading, closed when this goes.
class RegularFile {
public:
    explicit RegularFile(const std::string& name) {
        // A name that is no UTF-8 has an empty path and opens nothing.
        const std::filesystem::path path = PathFromUtf8(name);
        if (path.empty()) {
            return;
        }
        // A directory does not open without backup semantics; a console, a
        // printer port or a pipe opens but is no disk file.
        m_handle = CreateFileW(path.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        LARGE_INTEGER size{};
        if (m_handle != INVALID_HANDLE_VALUE && GetFileType(m_handle) == FILE_TYPE_DISK &&
            GetFileSizeEx(m_handle, &size) && size.QuadPart >= 0) {
            m_size = static_cast<std::uint64_t>(size.QuadPart);
            m_regular = true;
        }
    }
    ~RegularFile() {
        if (m_handle != INVALID_HANDLE_VALUE) {
            CloseHandle(m_handle);
        }
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return m_regular; }
    std::uint64_t Size() const { return m_size; }

    // Up to `size` bytes; 0 at the end of the file, -1 when the read fails.
    long long Read(char* out, std::size_t size) {
        DWORD got = 0;
        if (!ReadFile(m_handle, out, static_cast<DWORD>(size), &got, nullptr)) {
            return -1;
        }
        return got;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    std::uint64_t m_size = 0;
    bool m_regular = false;
};

#else

// A regular file opened for reading, closed when this goes.
class RegularFile {
public:
    explicit RegularFile(const std::string& name) {
        // A device is not even opened, as opening some has effects of its
        // own. Opening a FIFO for reading waits for a writer unless it is
        // opened without blocking; and since the name may have been given to
        // something else in between, what was opened is looked at again.
        struct stat info {};
        if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            return;
        }
        m_fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
            return;
        }
        const int flags = ::fcntl(m_fd, F_GETFL);
        if (flags == -1 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
            return;
        }
        m_size = static_cast<std::uint64_t>(info.st_size);
        m_regular = true;
    }
    ~RegularFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return m_regular; }
    std::uint64_t Size() const { return m_size; }

    // Up to `size` bytes; 0 at the end of the file, -1 when the read fails.
    long long Read(char* out, std::size_t size) {
        for (;;) {
            const ssize_t got = ::read(m_fd, out, size);
            if (got >= 0 || errno != EINTR) {
                return got;
            }
        }
    }

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    bool m_regular = false;
};

#endif

} // namespace

std::string ReadWholeFile(const std::string& fileName, std::uint64_t maxBytes) {
    RegularFile file(fileName);
    if (!file.IsOpen() || file.Size() > maxBytes) {
        throw FileOpenError(fileName);
    }
    // The size said is only a first guess: a file may grow while it is read,
    // and some (those under /proc) say 0 and have bytes. The limit holds for
    // what is read.
    std::string bytes;
    bytes.reserve(file.Size());
    std::array<char, 1 << 16> chunk{};
    for (;;) {
        const long long got = file.Read(chunk.data(), chunk.size());
        if (got == 0) {
            return bytes;
        }
        if (got < 0 || static_cast<std::uint64_t>(got) > maxBytes - bytes.size()) {
            throw FileOpenError(fileName);
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

} // namespace platform
