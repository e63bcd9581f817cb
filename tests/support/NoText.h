// A text renderer for in-process tests that draws no text: labels of no size
// that draw nothing, for tests whose pixels hold no text.
#pragma once

#include "platform/TextRenderer.h"

namespace testsupport {

class NoText : public platform::TextRenderer {
public:
    platform::TextSize Measure(const std::string&) override { return {}; }
    void Draw(platform::Canvas&, int, int, const std::string&, platform::Color) override {}
};

} // namespace testsupport
