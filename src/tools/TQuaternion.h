#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace tavrine {

// A table cell holding a rotation as Euler angles in degrees, written "(x,y,z)".
struct TQuaternion {
    float x = 0, y = 0, z = 0;

    Quaternion value() const { return Quaternion::Euler({x, y, z}); }
    // Text that does not hold exactly three numbers is logged and gives zeros (no rotation).
    static TQuaternion Parse(std::string_view text);
};

} // namespace tavrine
