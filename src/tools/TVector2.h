#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace tavrine {

// A table cell holding a 2D vector, written "(x,y)".
struct TVector2 {
    float x = 0, y = 0;

    Vector2 value() const { return {x, y}; }
    // Text that does not hold exactly two numbers is logged and gives zeros.
    static TVector2 Parse(std::string_view text);
};

} // namespace tavrine
