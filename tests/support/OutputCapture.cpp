#include "support/OutputCapture.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace testsupport {

OutputCapture::OutputCapture() {
    static int count = 0;
    m_file = std::filesystem::temp_directory_path() /
             ("erzfront-output-" + std::to_string(++count) + ".txt");
    std::cout.flush();
    std::fflush(stdout);
    m_saved = dup(fileno(stdout));
    std::FILE* into = std::fopen(m_file.string().c_str(), "wb");
    if (m_saved < 0 || into == nullptr || dup2(fileno(into), fileno(stdout)) < 0) {
        if (into != nullptr) {
            std::fclose(into);
        }
        throw std::runtime_error("standard output cannot be caught");
    }
    std::fclose(into);
}

std::string OutputCapture::Take() {
    if (m_saved >= 0) {
        std::cout.flush();
        std::fflush(stdout);
        dup2(m_saved, fileno(stdout));
        close(m_saved);
        m_saved = -1;
        std::ifstream file(m_file, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        m_text = text.str();
        file.close();
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
    }
    return m_text;
}

OutputCapture::~OutputCapture() {
    Take();
}

} // namespace testsupport
