#pragma once

#include "engine/core/Component.h"

namespace tavrine {

// Clips drawing and pointer hits of the subtree to this object's rectangle (its screen-aligned
// bounds when rotated). Nested masks intersect.
class RectMask2D : public Component {
    TAVRINE_TYPE(RectMask2D)
};

} // namespace tavrine
