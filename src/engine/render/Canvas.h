#pragma once

#include "engine/core/Component.h"

namespace tavrine {

// With overrideSorting set, this object's subtree is drawn (and hit) as its own layer, after
// every layer of a lower sortingOrder and before higher ones. Layers of the same order keep
// hierarchy order. Without it the canvas draws in place.
class Canvas : public Component {
    TAVRINE_TYPE(Canvas)

public:
    int sortingOrder = 0;
    bool overrideSorting = false;
};

} // namespace tavrine
