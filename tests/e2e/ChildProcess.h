// A program started by a test: in a folder of its own choosing, with extra
// environment variables and its output in files, stopped when the test ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

struct LaunchOptions {
    std::vector<std::string> Arguments; // the program first
    std::filesystem::path WorkingDir;
    std::vector<std::pair<std::string, std::string>> Environment; // added or replaced
    std::filesystem::path Output;                                 // stdout and stderr
    // A file descriptor of the parent that the child keeps open under the same number.
    int InheritedFd = -1;
};

class ChildProcess {
public:
    // Starts the program; throws std::runtime_error when it cannot be started.
    explicit ChildProcess(const LaunchOptions& options);
    // Ends the program if it still runs: first asked politely, then killed.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }

    // The exit status once the program has ended: 0 to 255 for an exit,
    // 128 + the signal number for a program killed by a signal.
    std::optional<int> ExitStatus();
    // Waits (with the patient deadline) for the program to end.
    std::optional<int> WaitForExit();
    bool Running() { return !ExitStatus().has_value(); }

    // Sends SIGTERM, waits, then SIGKILL if it is still there.
    void Stop();

    // What the program wrote to its output file so far.
    std::string Output() const;

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
    std::filesystem::path m_output;
};

} // namespace e2e
