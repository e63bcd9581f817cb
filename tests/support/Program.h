// Runs another program to its end for the tests, the same way on Linux and on
// Windows: in a folder of the test's choosing, its standard input from a file
// and its output into files, without a shell in between.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramCall {
    std::vector<std::string> Arguments; // the program (a path) first, UTF-8
    std::filesystem::path WorkingDir;   // empty: the test's own
    std::filesystem::path Input;        // empty: an empty input
    std::filesystem::path Output;       // empty: discarded
    std::filesystem::path Errors;       // empty: discarded; may equal Output
};

// Runs the program and waits for it. Returns its exit status: 0 to 255 for an
// exit on Linux (Windows' whole exit code there), 128 + the signal number for
// a program a signal killed; 127 when a redirection's file cannot be opened
// (the program is not started), and on Linux when the folder cannot be
// entered or the program not executed; -1 when it could not be started
// otherwise.
int RunProgram(const ProgramCall& call);

// A new empty folder under the system's temporary folder, named from the
// prefix and a part no other folder there has.
std::filesystem::path MakeTempFolder(const std::string& prefix);

} // namespace testsupport
