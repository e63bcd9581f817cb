/*
 * Redirects standard output to a temporary file and reads it back. The constructor keeps a
 * duplicate of the original descriptor in m_saved, then points stdout's descriptor at the file.
 * Take undoes this and keeps the text in m_text; the destructor calls it too, so an untaken
 * capture also ends.
 */
#include "support/OutputCapture.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace testsupport {

namespace {

// The descriptor calls by their names on each system.
int Duplicate(int fd) {
#ifdef _WIN32
    return _dup(fd);
#else
    return dup(fd);
#endif
}

int DuplicateTo(int fd, int onto) {
#ifdef _WIN32
    return _dup2(fd, onto);
#else
    return dup2(fd, onto);
#endif
}

void CloseDescriptor(int fd) {
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
}

int DescriptorOf(std::FILE* file) {
#ifdef _WIN32
    return _fileno(file);
#else
    return fileno(file);
#endif
}

} // namespace

OutputCapture::OutputCapture() {
    static int count = 0;
    m_file = std::filesystem::temp_directory_path() /
             ("erzfront-output-" + std::to_string(++count) + ".txt");
    // Text still buffered from before the capture must leave now, or it would end up in the file.
    std::cout.flush();
    std::fflush(stdout);
    m_saved = Duplicate(DescriptorOf(stdout));
    std::FILE* into = std::fopen(m_file.string().c_str(), "wb");
    if (m_saved < 0 || into == nullptr ||
        DuplicateTo(DescriptorOf(into), DescriptorOf(stdout)) < 0) {
        if (into != nullptr) {
            std::fclose(into);
        }
        throw std::runtime_error("standard output cannot be caught");
    }
    // Stdout's descriptor holds the file open by itself from here on.
    std::fclose(into);
}

std::string OutputCapture::Take() {
    if (m_saved >= 0) {
        // Flush while the descriptor still leads to the file; afterwards the buffered tail would
        // go to the real output.
        std::cout.flush();
        std::fflush(stdout);
        DuplicateTo(m_saved, DescriptorOf(stdout));
        CloseDescriptor(m_saved);
        // Marks the capture as ended, so a later Take just returns m_text again.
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
