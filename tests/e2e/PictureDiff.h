// Pixel-exact comparison of two pictures, described for a failure message.
#pragma once

#include "platform/Bitmap.h"

#include <string>

namespace e2e {

// Empty when the pictures are equal; otherwise how many pixels differ, the
// rectangle holding them all and the first one with both colours.
std::string DescribeDifference(const platform::Bitmap& expected, const platform::Bitmap& actual);

} // namespace e2e
