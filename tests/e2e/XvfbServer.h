// A virtual X display for one test: Xvfb on a display number it picks itself
// from the free ones, so tests running side by side never share a screen.
#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace e2e {

class XvfbServer {
public:
    // Starts Xvfb with one screen of the size at 24 bits per pixel and waits
    // until it takes connections; throws std::runtime_error when it does not.
    XvfbServer(int width, int height, const std::filesystem::path& logFile);

    // ":N", ready for DISPLAY.
    const std::string& DisplayName() const { return m_displayName; }

private:
    std::unique_ptr<ChildProcess> m_process;
    std::string m_displayName;
};

} // namespace e2e
