// The unit pictures of the two image lists: worker robot, light tank and
// light helicopter, 30 × 30, seen from above at a slant.
#pragma once

#include "Argb.h"
#include "Picture.h"

namespace art {

constexpr int UnitSize = 30;

// The area every opaque pixel of a unit stays in (half-open). The game draws
// a newly built unit one pixel right of and below its square, and the square
// must still cover it.
constexpr int UnitLeft = 1;
constexpr int UnitRight = 29;
constexpr int UnitTop = 0;
constexpr int UnitBottom = 28;

// The paint scheme of a side: the main colour of hulls and bodies and the
// accent colour of stripes and tools.
struct Livery {
    Argb Main;
    Argb Accent;
};

// Our side: steel blue with yellow.
Livery PlayerLivery();
// The other side: rust red with dark grey.
Livery EnemyLivery();

Picture DrawWorkerRobot(const Livery& livery);
Picture DrawLightTank(const Livery& livery);
// rotorFrame 0 shows the blades along the axes, 1 turned by 45 degrees.
Picture DrawHelicopter(const Livery& livery, int rotorFrame);

} // namespace art
