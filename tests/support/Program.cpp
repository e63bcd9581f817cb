#include "support/Program.h"

#include "platform/Utf16.h"

#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#else
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// The status of a call that could not open a redirection (on Linux also its
// folder or the program itself), as a shell gives for a command it cannot run.
constexpr int CannotRun = 127;

} // namespace

#ifdef _WIN32

namespace {

// One argument as the C runtime's command line parser reads it back:
// quoted, with backslashes doubled where a quote follows them.
std::wstring QuotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// A handle the child inherits: the file for reading or writing, or the null
// device where no file is named.
HANDLE InheritedFile(const fs::path& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::wstring name = path.empty() ? std::wstring(L"NUL") : path.wstring();
    return CreateFileW(name.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

int RunProgram(const ProgramCall& call) {
    if (call.Arguments.empty()) {
        throw std::invalid_argument("no program to run");
    }
    std::wstring commandLine;
    for (const std::string& argument : call.Arguments) {
        commandLine +=
            (commandLine.empty() ? L"" : L" ") + QuotedArgument(platform::WideFromUtf8(argument));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = InheritedFile(call.Input, false);
    startup.hStdOutput = InheritedFile(call.Output, true);
    const bool shared = !call.Errors.empty() && call.Errors == call.Output;
    startup.hStdError = shared ? startup.hStdOutput : InheritedFile(call.Errors, true);
    // Each handle once: the error handle may be the output's.
    std::vector<HANDLE> handles{startup.hStdInput, startup.hStdOutput};
    if (!shared) {
        handles.push_back(startup.hStdError);
    }
    const auto closeHandles = [&handles] {
        for (HANDLE handle : handles) {
            if (handle != INVALID_HANDLE_VALUE) {
                CloseHandle(handle);
            }
        }
    };
    // A redirection that cannot be opened fails the call before the program
    // starts, with the status the POSIX side's child gives for it.
    for (HANDLE handle : handles) {
        if (handle == INVALID_HANDLE_VALUE) {
            closeHandles();
            return CannotRun;
        }
    }
    const std::wstring folder = call.WorkingDir.wstring();
    PROCESS_INFORMATION process{};
    const bool started =
        CreateProcessW(platform::WideFromUtf8(call.Arguments[0]).c_str(), commandLine.data(),
                       nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &process) != 0;
    closeHandles();
    if (!started) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

fs::path MakeTempFolder(const std::string& prefix) {
    static std::atomic<unsigned> counter{0};
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path folder =
            base / (prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(GetTickCount64() % 100000) + "-" + std::to_string(counter++));
        if (fs::create_directory(folder)) {
            return folder;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

#else

namespace {

// Runs in the child between fork and exec.
[[noreturn]] void BecomeProgram(const ProgramCall& call, std::vector<char*>& argv) {
    if (!call.WorkingDir.empty() && chdir(call.WorkingDir.c_str()) != 0) {
        _exit(CannotRun);
    }
    const auto redirect = [](const fs::path& path, int flags, int target) {
        const int fd = open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
        if (fd < 0) {
            _exit(CannotRun);
        }
        dup2(fd, target);
        close(fd);
    };
    redirect(call.Input, O_RDONLY, STDIN_FILENO);
    redirect(call.Output, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    if (!call.Errors.empty() && call.Errors == call.Output) {
        dup2(STDOUT_FILENO, STDERR_FILENO);
    } else {
        redirect(call.Errors, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(CannotRun);
}

} // namespace

int RunProgram(const ProgramCall& call) {
    if (call.Arguments.empty()) {
        throw std::invalid_argument("no program to run");
    }
    std::vector<std::string> arguments = call.Arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        BecomeProgram(call, argv);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

fs::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

#endif

} // namespace testsupport
