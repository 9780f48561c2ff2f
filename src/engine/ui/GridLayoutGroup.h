#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavrine {

// Lays its active children out in a grid of equal cells, row by row from the top-left, every
// frame before drawing. With fitHeight it also sizes itself to the rows (scroll content).
class GridLayoutGroup : public Component {
    TAVRINE_TYPE(GridLayoutGroup)

public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    // left, right, top, bottom
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Alignment childAlignment = Alignment::UpperLeft;
    bool fitHeight = false;

    // Places the children now.
    void SetLayout();
    // Columns and rows the current children take.
    int columns() const { return mColumns; }
    int rows() const { return mRows; }

protected:
    void LateUpdate() override { SetLayout(); }
    void OnEnable() override { SetLayout(); }

private:
    int mColumns = 0, mRows = 0;
};

} // namespace tavrine
