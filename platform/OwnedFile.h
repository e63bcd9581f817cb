// A file that one running program owns: it holds an exclusive lock on the
// file from opening it to closing it, and writes only at the file's end.
// Another program that asks for the same file is told that it is taken and
// touches nothing. For what the player must not lose to two programs writing
// one file at once. On Unix the lock is flock's; on Windows a byte far past
// any content, locked with LockFileEx, so that readers are never refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class OwnedFile {
public:
    // How an attempt to own a file ended.
    enum class Outcome {
        Owned,   // opened or made, and locked: this program owns it
        Taken,   // another program holds the lock
        Exists,  // CreateNew: a file of that name is there already
        NoLocks, // the file system cannot lock files; nothing was made
        Failed,  // the file cannot be opened or made: Error() says why
    };

    // Owns no file.
    OwnedFile() = default;
    ~OwnedFile();
    OwnedFile(OwnedFile&& other) noexcept;
    OwnedFile& operator=(OwnedFile&& other) noexcept;
    OwnedFile(const OwnedFile&) = delete;
    OwnedFile& operator=(const OwnedFile&) = delete;

    // Makes a new, empty file under the name, never opening one that exists,
    // and locks it.
    static OwnedFile CreateNew(const std::filesystem::path& path);
    // Opens a file that exists for reading and appending, and locks it.
    static OwnedFile OpenExisting(const std::filesystem::path& path);
    // Opens the file, or makes it when there is none, and locks it; a file
    // this made is removed again when it cannot be locked.
    static OwnedFile OpenAlways(const std::filesystem::path& path);
    // Opens the file, or makes it, without a lock: for a file system that
    // has none, where the caller chose to write all the same.
    static OwnedFile Unlocked(const std::filesystem::path& path);

    // Whether another open of the file holds its lock now.
    static bool Held(const std::filesystem::path& path);
    // Removes the file unless it is held; whether it was removed.
    static bool RemoveUnlessHeld(const std::filesystem::path& path);

    Outcome Result() const { return m_outcome; }
    // The system's error number (errno's values) when the attempt failed.
    int Error() const { return m_error; }
    bool Owns() const { return m_outcome == Outcome::Owned; }
    const std::filesystem::path& Path() const { return m_path; }

    // The whole content as it stands; none when it cannot be read.
    std::optional<std::string> ReadAll() const;
    // Cuts the file after its first size bytes; 0 or the error number.
    int Truncate(std::uint64_t size);
    // Appends the text whole and hands it to the system; 0 or the error number.
    int Append(std::string_view text);
    // Unlocks and closes the file; it owns nothing after.
    void Close();

private:
    enum class Lock { Exclusive, None };
    static OwnedFile Open(const std::filesystem::path& path, bool create,
                          Lock lock = Lock::Exclusive);

    std::filesystem::path m_path;
    Outcome m_outcome = Outcome::Failed;
    int m_error = 0;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace platform
