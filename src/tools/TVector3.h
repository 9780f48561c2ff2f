#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace tavrine {

// A table cell holding a 3D vector, written "(x,y,z)".
struct TVector3 {
    float x = 0, y = 0, z = 0;

    Vector3 value() const { return {x, y, z}; }
    // Text that does not hold exactly three numbers is logged and gives zeros.
    static TVector3 Parse(std::string_view text);
};

} // namespace tavrine
