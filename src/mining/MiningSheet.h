#pragma once

namespace tavrine {

class RectTransform;

// The detail and cargo panels are bottom sheets over the star map: their top edge rises from the
// screen's bottom edge to kTopY units above it.
class MiningSheet {
public:
    // High enough that the sheet's controls clear the advert banner along the bottom edge.
    static constexpr float kTopY = 1060;
    static constexpr float kSlideTime = 0.3f;

    static void SlideIn(RectTransform* sheet);
};

} // namespace tavrine
