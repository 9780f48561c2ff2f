#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace tavrine {

// A table cell holding a colour as HTML text: "#RRGGBB", "#RRGGBBAA" or a colour name ("red").
struct TColor {
    float r = 0, g = 0, b = 0, a = 0;

    Color value() const { return {r, g, b, a}; }
    // Text that is no such colour is logged and gives all zeros (transparent black).
    static TColor Parse(std::string_view text);
};

} // namespace tavrine
