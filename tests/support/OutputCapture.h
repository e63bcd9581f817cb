// What a piece of code writes to the process's standard output, caught at
// the file descriptor (C's printf as well as std::cout) for as long as the
// capture lives, and handed back as text; the output is restored whatever
// happens in between.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class OutputCapture {
public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Ends the capture (once) and returns what was written meanwhile.
    std::string Take();

private:
    std::filesystem::path m_file;
    int m_saved = -1;
    std::string m_text;
};

} // namespace testsupport
