#pragma once

namespace tavrine {

class RectTransform;

// The detail and cargo panels are bottom sheets over the star map: their top edge rises from the
// screen's bottom edge to kTopY units above it.
class MiningSheet {
public:
    static constexpr float kTopY = 803;
    static constexpr float kSlideTime = 0.3f;

    static void SlideIn(RectTransform* sheet);
};

} // namespace tavrine
