/*
 * Opens a file, as a rule under a lock that marks it as owned, and reads, truncates and appends to
 * it through that one handle. The work is written once for Windows and once for POSIX systems, and
 * the named openers at the end choose the arguments of Open for both. A failed open is reported as
 * an outcome with an errno value. Held and RemoveUnlessHeld start from a path instead and test the
 * same lock. Closing, destroying or moving from an object makes it give up its file.
 */
#include "platform/OwnedFile.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32

namespace {

// The byte whose lock stands for the whole file: far past any content, so
// that the lock keeps no reader out.
constexpr DWORD LockOffsetHigh = 0x40000000;

// Gives Windows errors errno values, so that callers on both systems deal with one kind of code.
// Open depends on three of them: EEXIST, EBUSY and ENOLCK select its outcome. An unlisted error
// becomes EIO.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return ENOLCK;
    default:
        return EIO;
    }
}

// The high half 0x40000000 puts the byte at offset 2^62. Windows enforces such locks against reads
// and writes, so one over the content would block others. The call fails at once instead of
// waiting; a shared lock gets along with other shared ones but not with an exclusive one.
bool LockByte(HANDLE handle, bool exclusive) {
    OVERLAPPED at{};
    at.OffsetHigh = LockOffsetHigh;
    return LockFileEx(handle, LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0),
                      0, 1, 0, &at) != 0;
}

void UnlockByte(HANDLE handle) {
    OVERLAPPED at{};
    at.OffsetHigh = LockOffsetHigh;
    UnlockFileEx(handle, 0, 1, 0, &at);
}

} // namespace

OwnedFile OwnedFile::Open(const std::filesystem::path& path, bool create, Lock lock) {
    OwnedFile file;
    file.m_path = path;
    // Others may read and write (they ask for the lock first) but not
    // delete or rename the file while it is owned.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                create               ? CREATE_NEW
                                : lock == Lock::None ? OPEN_ALWAYS
                                                     : OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        file.m_error = ErrnoOf(error);
        file.m_outcome = file.m_error == EEXIST && create ? Outcome::Exists
                         : file.m_error == EBUSY          ? Outcome::Taken
                                                          : Outcome::Failed;
        return file;
    }
    if (lock == Lock::Exclusive && !LockByte(handle, true)) {
        // Saved before CloseHandle and DeleteFileW can overwrite it. The handle must be closed
        // before the deletion, as it does not share delete access, and only a file made by this
        // call is removed.
        const DWORD error = GetLastError();
        CloseHandle(handle);
        if (create) {
            DeleteFileW(path.c_str());
        }
        file.m_error = ErrnoOf(error);
        file.m_outcome = file.m_error == ENOLCK ? Outcome::NoLocks : Outcome::Taken;
        return file;
    }
    file.m_handle = handle;
    file.m_outcome = Outcome::Owned;
    return file;
}

// Tries a shared lock, so that two probes do not take each other for owners. A file that cannot be
// opened counts as not held, unless a sharing violation shows that somebody has it open.
bool OwnedFile::Held(const std::filesystem::path& path) {
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    const bool free = LockByte(handle, false);
    if (free) {
        UnlockByte(handle);
    }
    CloseHandle(handle);
    return !free;
}

bool OwnedFile::RemoveUnlessHeld(const std::filesystem::path& path) {
    // Opened for deletion, the file goes when this handle closes; an owner's
    // open, which shares no deletion, keeps this open from succeeding.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Also catches a holder whose handle does share deletion, such as a Held probe in the middle
    // of its test.
    if (!LockByte(handle, true)) {
        FILE_DISPOSITION_INFO keep{FALSE};
        SetFileInformationByHandle(handle, FileDispositionInfo, &keep, sizeof keep);
        CloseHandle(handle);
        return false;
    }
    CloseHandle(handle);
    return true;
}

// The size is taken once, and an empty file gives an empty string, not nullopt. If the file gets
// shorter meanwhile, the read past its end yields nothing and the result is nullopt rather than a
// part.
std::optional<std::string> OwnedFile::ReadAll() const {
    if (m_handle == nullptr) {
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(m_handle, &size)) {
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        OVERLAPPED at{};
        // The 64-bit position is split in two: at 5 GiB, which is 0x140000000, Offset is
        // 0x40000000 and OffsetHigh is 1.
        at.Offset = static_cast<DWORD>(done & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(done) >> 32);
        DWORD read = 0;
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 20));
        if (!ReadFile(m_handle, content.data() + done, want, &read, &at) || read == 0) {
            return std::nullopt;
        }
        done += read;
    }
    return content;
}

int OwnedFile::Truncate(std::uint64_t size) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    if (m_handle == nullptr || !SetFilePointerEx(m_handle, at, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(m_handle)) {
        return m_handle == nullptr ? EBADF : ErrnoOf(GetLastError());
    }
    return 0;
}

// Goes on after a partial write until the rest is out; after an error, the part already written
// stays in the file.
int OwnedFile::Append(std::string_view text) {
    if (m_handle == nullptr) {
        return EBADF;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        // An offset of all ones writes at the end of the file.
        OVERLAPPED at{};
        at.Offset = 0xFFFFFFFFu;
        at.OffsetHigh = 0xFFFFFFFFu;
        DWORD written = 0;
        if (!WriteFile(m_handle, text.data() + done, static_cast<DWORD>(text.size() - done),
                       &written, &at)) {
            return ErrnoOf(GetLastError());
        }
        done += written;
    }
    return 0;
}

void OwnedFile::Close() {
    if (m_handle != nullptr) {
        // Unlocked explicitly, because Windows does not promise how soon it releases the locks of
        // a closed handle. For a file opened without a lock this call fails, and the failure is
        // ignored.
        UnlockByte(m_handle);
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
    m_outcome = Outcome::Failed;
}

OwnedFile::OwnedFile(OwnedFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_outcome(other.m_outcome), m_error(other.m_error),
      m_handle(std::exchange(other.m_handle, nullptr)) {
    other.m_outcome = Outcome::Failed;
}

#else

OwnedFile OwnedFile::Open(const std::filesystem::path& path, bool create, Lock lock) {
    OwnedFile file;
    file.m_path = path;
    // O_APPEND sends each write to the current end, also after Truncate. O_CLOEXEC keeps a program
    // started by exec from inheriting the descriptor and with it the lock. Without create, a
    // locked open needs an existing file, while Lock::None makes a missing one.
    const int flags = O_RDWR | O_APPEND | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0) |
                      (lock == Lock::None ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        file.m_error = errno;
        file.m_outcome = create && errno == EEXIST ? Outcome::Exists : Outcome::Failed;
        return file;
    }
    if (lock == Lock::Exclusive && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read here, before unlink and close can change it.
        file.m_error = errno;
        file.m_outcome = errno == ENOLCK ? Outcome::NoLocks : Outcome::Taken;
        if (create) {
            ::unlink(path.c_str());
        }
        ::close(fd);
        return file;
    }
    file.m_fd = fd;
    file.m_outcome = Outcome::Owned;
    return file;
}

// A flock belongs to the open file, not to the process, so a file owned by this very process is
// reported as held too. Only EWOULDBLOCK counts as held, and closing fd drops a shared lock that
// was granted.
bool OwnedFile::Held(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool OwnedFile::RemoveUnlessHeld(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Held while it is removed, so no owner takes it in between.
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

std::optional<std::string> OwnedFile::ReadAll() const {
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0) {
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t read =
            ::pread(m_fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            return std::nullopt;
        }
        done += static_cast<std::size_t>(read);
    }
    return content;
}

int OwnedFile::Truncate(std::uint64_t size) {
    if (m_fd < 0) {
        return EBADF;
    }
    return ::ftruncate(m_fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int OwnedFile::Append(std::string_view text) {
    if (m_fd < 0) {
        return EBADF;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(m_fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes is reported as EIO, since repeating it could loop for ever.
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

void OwnedFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_outcome = Outcome::Failed;
}

OwnedFile::OwnedFile(OwnedFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_outcome(other.m_outcome), m_error(other.m_error),
      m_fd(std::exchange(other.m_fd, -1)) {
    other.m_outcome = Outcome::Failed;
}

#endif

OwnedFile OwnedFile::CreateNew(const std::filesystem::path& path) {
    return Open(path, true);
}

OwnedFile OwnedFile::OpenExisting(const std::filesystem::path& path) {
    return Open(path, false);
}

OwnedFile OwnedFile::Unlocked(const std::filesystem::path& path) {
    return Open(path, false, Lock::None);
}

OwnedFile OwnedFile::OpenAlways(const std::filesystem::path& path) {
    OwnedFile made = CreateNew(path);
    // Only Exists leads to the second open; other failures are returned as they are. The move is
    // needed because a class with its own move constructor gets no implicit copy.
    return made.Result() == Outcome::Exists ? OpenExisting(path) : std::move(made);
}

OwnedFile::~OwnedFile() {
    Close();
}

OwnedFile& OwnedFile::operator=(OwnedFile&& other) noexcept {
    if (this != &other) {
        // The file held so far is closed first, which is why self-assignment must not get here.
        // The temporary leaves with the old, already closed state, so its destructor has nothing
        // to close.
        Close();
        OwnedFile taken(std::move(other));
        std::swap(m_path, taken.m_path);
        std::swap(m_outcome, taken.m_outcome);
        std::swap(m_error, taken.m_error);
#ifdef _WIN32
        std::swap(m_handle, taken.m_handle);
#else
        std::swap(m_fd, taken.m_fd);
#endif
    }
    return *this;
}

} // namespace platform
