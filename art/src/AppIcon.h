// The application icon for the desktop menu: the headquarters with a
// glinting lump of ore, 48 × 48, written as XPM text.
#pragma once

#include "Picture.h"

#include <string>

namespace art {

constexpr int AppIconSize = 48;

Picture DrawAppIcon();

// The picture as an XPM image named `name`; transparent pixels are "None".
std::string EncodeXpm(const Picture& picture, const std::string& name);

} // namespace art
