/*
 * Computes a column and row count from the active children and the constraint, then writes
 * anchors, size and position into each active child's RectTransform. SetLayout does the whole job
 * from current values and runs on enable and in every LateUpdate, so changed fields or children
 * need no notification. Positions set on active children elsewhere are therefore overwritten.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIJson.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& GridLayoutGroup::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info =
            RegisterClass<GridLayoutGroup, Component>("Tavrine.GridLayoutGroup", &Component::StaticType())
                .Field("cellSize", &GridLayoutGroup::cellSize)
                .Field("spacing", &GridLayoutGroup::spacing)
                .Field("paddingLeft", &GridLayoutGroup::paddingLeft)
                .Field("paddingRight", &GridLayoutGroup::paddingRight)
                .Field("paddingTop", &GridLayoutGroup::paddingTop)
                .Field("paddingBottom", &GridLayoutGroup::paddingBottom)
                .Field("constraintCount", &GridLayoutGroup::constraintCount)
                .Field("fitHeight", &GridLayoutGroup::fitHeight);
        info.AddMember(EnumMember("constraint", &GridLayoutGroup::constraint,
                                  {"Flexible", "FixedColumnCount", "FixedRowCount"}));
        info.AddMember(EnumMember("childAlignment", &GridLayoutGroup::childAlignment,
                                  {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"}));
        return info;
    }();
    return t;
}

void GridLayoutGroup::SetLayout() {
    GameObject* g = gameObject();
    if (!g) return;
    int n = 0;
    for (int i = 0; i < g->childCount(); ++i)
        if (g->GetChild(i)->activeSelf()) ++n;
    RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    const float availW = r.width - paddingLeft - paddingRight;
    // At least 1, since it is used as a divisor and as a column count.
    const int count = std::max(1, constraintCount);
    int cols = 1;
    switch (constraint) {
    // N columns need N cells but only N - 1 gaps, so one spacing is added to the width before
    // dividing: width 320, cell 100, spacing 10 gives 330 / 110 = 3. The 0.001 keeps float
    // rounding from losing an exact fit.
    case Constraint::Flexible:
        cols = cellSize.x + spacing.x > 0
                   ? static_cast<int>(std::floor((availW + spacing.x + 0.001f) / (cellSize.x + spacing.x)))
                   : 1;
        // No more columns than children, so that alignment works on the width really filled.
        cols = std::max(1, std::min(cols, std::max(1, n)));
        break;
    case Constraint::FixedColumnCount:
        cols = count;
        break;
    case Constraint::FixedRowCount:
        // Division rounded up: 7 children in 3 rows need 3 columns.
        cols = std::max(1, (n + count - 1) / count);
        break;
    }
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    mColumns = cols;
    mRows = rows;
    const float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float usedH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    if (fitHeight) {
        const float want = usedH + paddingTop + paddingBottom;
        // sizeDelta is the size beyond the anchor span, so the part of the parent's height covered
        // by the anchors is taken off. The rect is read again because availH depends on the new
        // height.
        rt.sizeDelta.y = want - (rt.anchorMax.y - rt.anchorMin.y) * rt.parentRect().height;
        r = rt.rect();
    }
    const float availH = r.height - paddingTop - paddingBottom;
    const int a = static_cast<int>(childAlignment);
    // The enum runs in threes, so the remainder gives the horizontal and the quotient the vertical
    // share of free space: MiddleRight is 5, giving fx = 1 and fy = 0.5.
    const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
    const float startX = paddingLeft + (availW - usedW) * fx;
    const float startY = paddingTop + (availH - usedH) * fy;
    int i = 0;
    for (int c = 0; c < g->childCount(); ++c) {
        GameObject* child = g->GetChild(c);
        if (!child->activeSelf()) continue;
        const int col = i % cols, row = i / cols;
        ++i;
        RectTransform& cr = child->rectTransform();
        cr.anchorMin = cr.anchorMax = {0, 1};
        cr.sizeDelta = cellSize;
        const float x = startX + col * (cellSize.x + spacing.x);
        const float y = startY + row * (cellSize.y + spacing.y);
        // x and y measure right and down from the parent's top-left corner, while UI y grows
        // upwards, hence the minus. A 100 by 100 cell at 0, 0 with a centred pivot lands at 50,
        // -50.
        cr.anchoredPosition = {x + cellSize.x * cr.pivot.x, -(y + cellSize.y * (1 - cr.pivot.y))};
    }
}

} // namespace tavrine
