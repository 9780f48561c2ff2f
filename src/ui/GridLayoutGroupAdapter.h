#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavrine {

class GridLayoutGroup;

// Fits a grid to the size of its parent whenever that size changes: the number of columns (or
// rows) that fit, or the cell size that divides the grid's own width (or height).
class GridLayoutGroupAdapter : public Component {
    TAVRINE_TYPE(GridLayoutGroupAdapter)

public:
    enum class AdapterType { Constraint = 1, ItemSize = 2, Scale = 3 };

    AdapterType adapterType = AdapterType::Constraint;
    Vector2 sizeOffset{0, 0};
    Vector2 cellSizeOffset{0, 0};
    bool fitWidth = false;
    bool fitHeight = false;
    int fitSizeDivCount = 1;
    float lastWidth = 0;
    float lastHeight = 0;

    // Adapts the grid now, whatever the parent's size.
    void Adapt();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    RectTransform* mParentRect = nullptr;
    GridLayoutGroup* mGrid = nullptr;
};

} // namespace tavrine
