/*
 * Runs a program as a forked child and keeps track of its end. The constructor forks, and the
 * child sets up its folder, environment and streams before exec; a failure there reaches the
 * parent as exit code 126 or 127, not as an exception. ExitStatus reaps the child and stores the
 * result, and waiting and stopping both go through it, so a pid already reaped is not signalled or
 * waited for again.
 */
#include "ChildProcess.h"

#include "Deadline.h"

#include "support/SimHarness.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

// Runs in the child between fork and exec: only async-signal-safe calls
// matter here in principle, and the test program has a single thread.
[[noreturn]] void BecomeProgram(const LaunchOptions& options, std::vector<char*>& argv) {
    // Should the test program die without its destructors, Xvfb and the game
    // go with it instead of lingering on the machine.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (!options.WorkingDir.empty() && chdir(options.WorkingDir.c_str()) != 0) {
        _exit(126);
    }
    for (const auto& [name, value] : options.Environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    if (!options.Output.empty()) {
        // Opened after chdir, so a relative path counts from the working folder. Both streams
        // share one file offset and do not overwrite each other.
        const int out = open(options.Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            close(out);
        }
    }
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        close(devNull);
    }
    // Clearing the close-on-exec flag lets the descriptor survive the exec.
    if (options.InheritedFd >= 0) {
        fcntl(options.InheritedFd, F_SETFD, 0);
    }
    execvp(argv[0], argv.data());
    // Reached only if exec failed; _exit skips the exit handlers and stream buffers copied from
    // the test program.
    _exit(127);
}

// A program ended by SIGKILL, signal 9, gives 137.
int StatusCode(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return 128 + WTERMSIG(status);
}

} // namespace

ChildProcess::ChildProcess(const LaunchOptions& options) : m_output(options.Output) {
    if (options.Arguments.empty()) {
        throw std::runtime_error("no program to start");
    }
    // argv points into these copies, so they must stay unchanged until exec.
    std::vector<std::string> arguments = options.Arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid < 0) {
        throw std::runtime_error("fork failed for " + options.Arguments[0]);
    }
    if (m_pid == 0) {
        BecomeProgram(options, argv);
    }
}

ChildProcess::~ChildProcess() {
    Stop();
}

std::optional<int> ChildProcess::ExitStatus() {
    if (m_status || m_pid <= 0) {
        return m_status;
    }
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
        m_status = StatusCode(status);
    } else if (done < 0 && errno == ECHILD) {
        // No such child is left to wait for, so it counts as ended with an unknown status.
        m_status = -1;
    }
    return m_status;
}

// Returns empty if the deadline passes first.
std::optional<int> ChildProcess::WaitForExit() {
    WaitUntil([this] { return ExitStatus().has_value(); });
    return ExitStatus();
}

void ChildProcess::Stop() {
    if (m_pid <= 0 || ExitStatus()) {
        return;
    }
    kill(m_pid, SIGTERM);
    if (!WaitUntil([this] { return ExitStatus().has_value(); }, std::chrono::seconds(10))) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_status = StatusCode(status);
    }
}

std::string ChildProcess::Output() const {
    return testsupport::ReadText(m_output);
}

} // namespace e2e
