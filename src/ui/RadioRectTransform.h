#pragma once

#include "engine/core/Math.h"
#include "ui/RadioBase.h"

#include <vector>

namespace tavrine {

class RectTransform;

// Moves and sizes a rectangle to the values of the chosen slot, for each kind that is switched on.
class RadioRectTransform : public RadioItem {
    TAVRINE_TYPE(RadioRectTransform)

public:
    // The rectangle it drives; its own when none is set.
    RectTransform* rectTransform = nullptr;
    bool useAnchorPos = false;
    bool useSizeDelta = false;
    bool useOffset = false;
    std::vector<Vector2> anchorPosition = std::vector<Vector2>(2);
    std::vector<Vector2> sizeDelta = std::vector<Vector2>(2);
    std::vector<Vector2> offsetMin;
    std::vector<Vector2> offsetMax;

    using RadioBase::Radio;
    void Radio(int index) override;
    // The smallest length among the switched-on arrays; 0 when none is on.
    int GetOptionCount() const override;
};

} // namespace tavrine
