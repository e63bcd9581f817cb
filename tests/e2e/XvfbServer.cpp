/*
 * Starts Xvfb as a child process and learns from it which display to use. The constructor gives
 * the child the writing end of a pipe and polls the reading end until a whole line has come, the
 * child has ended or time is up. The display name is set only on success; otherwise the
 * constructor throws, with the server's log in the message.
 */
#include "XvfbServer.h"

#include "Deadline.h"

#include <cctype>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace e2e {

namespace {

// Both ends of a pipe that closes on exec, the reading end without blocking.
struct Pipe {
    int Read = -1;
    int Write = -1;

    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("cannot make a pipe for Xvfb");
        }
        Read = ends[0];
        Write = ends[1];
        // A blocking read would hold up the wait below beyond its deadline.
        fcntl(Read, F_SETFL, O_NONBLOCK);
    }
    ~Pipe() {
        close(Read);
        if (Write >= 0) {
            close(Write);
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

} // namespace

XvfbServer::XvfbServer(int width, int height, const std::filesystem::path& logFile) {
    Pipe numbers;
    LaunchOptions options;
    // Xvfb writes the display number it chose, then a newline, once it is ready.
    options.Arguments = {
        "Xvfb",      "-displayfd", std::to_string(numbers.Write),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp",        "-noreset"};
    options.Output = logFile;
    options.InheritedFd = numbers.Write;
    m_process = std::make_unique<ChildProcess>(options);
    close(numbers.Write);
    // Keeps ~Pipe from closing the same number again, which may by then belong to another file.
    numbers.Write = -1;

    std::string number;
    const bool ready = WaitUntil([&] {
        char buffer[32];
        const ssize_t got = read(numbers.Read, buffer, sizeof buffer);
        if (got > 0) {
            number.append(buffer, static_cast<std::size_t>(got));
        }
        // The number may arrive in pieces, so only the newline shows that it is complete. A child
        // that has ended stops the wait early.
        return number.find('\n') != std::string::npos || !m_process->Running();
    });
    const std::size_t end = number.find('\n');
    if (!ready || end == std::string::npos || end == 0 ||
        !std::isdigit(static_cast<unsigned char>(number[0]))) {
        throw std::runtime_error("Xvfb did not start; its log:\n" + m_process->Output());
    }
    // "99\n" becomes ":99".
    m_displayName = ":" + number.substr(0, end);
}

} // namespace e2e
