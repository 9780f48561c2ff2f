/*
 * Watches the parent's size in LateUpdate and, when it changes, recomputes either the grid's
 * constraint count or its cell size before asking for a new layout. LateUpdate stores the size
 * before calling Adapt, because the Constraint mode reads lastWidth and lastHeight rather than the
 * parent itself. The ItemSize mode measures the grid's own rectangle instead.
 */
#include "ui/GridLayoutGroupAdapter.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/UIJson.h"
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

namespace tavrine {

const TypeInfo& GridLayoutGroupAdapter::StaticType() {
    // The lambda runs once, on the first call, since adapterType needs a hand-built member beside
    // the plain fields.
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<GridLayoutGroupAdapter, Component>("Tavrine.GridLayoutGroupAdapter",
                                                                          &Component::StaticType())
                             .Field("sizeOffset", &GridLayoutGroupAdapter::sizeOffset)
                             .Field("cellSizeOffset", &GridLayoutGroupAdapter::cellSizeOffset)
                             .Field("fitWidth", &GridLayoutGroupAdapter::fitWidth)
                             .Field("fitHeight", &GridLayoutGroupAdapter::fitHeight)
                             .Field("fitSizeDivCount", &GridLayoutGroupAdapter::fitSizeDivCount);
        MemberInfo type;
        type.name = "adapterType";
        type.get = [](const void* o) {
            return nlohmann::json(
                static_cast<int>(static_cast<const GridLayoutGroupAdapter*>(o)->adapterType));
        };
        // Takes a number from 1 to 3 or one of the names, so "ItemSize" gives 2. Anything else
        // leaves v out of range, and the setter returns false with the field unchanged.
        type.set = [](void* o, const nlohmann::json& j) {
            static const char* names[] = {"Constraint", "ItemSize", "Scale"};
            int v = 0;
            if (j.is_number_integer()) v = j.get<int>();
            for (int i = 0; i < 3 && j.is_string(); ++i)
                if (j.get<std::string>() == names[i]) v = i + 1;
            if (v < 1 || v > 3) return false;
            static_cast<GridLayoutGroupAdapter*>(o)->adapterType = static_cast<AdapterType>(v);
            return true;
        };
        info.AddMember(std::move(type));
        return info;
    }();
    return t;
}

void GridLayoutGroupAdapter::Awake() {
    mGrid = GetComponent<GridLayoutGroup>();
    // An object without a parent keeps null here, and LateUpdate then does nothing.
    mParentRect = gameObject()->parent() ? &gameObject()->parent()->rectTransform() : nullptr;
}

void GridLayoutGroupAdapter::LateUpdate() {
    if (!mParentRect) return;
    Rect r = mParentRect->rect();
    // The stored size starts at zero, so the first pass with a non-zero parent size adapts the
    // grid.
    if (math::Approximately(r.width, lastWidth) && math::Approximately(r.height, lastHeight)) return;
    lastWidth = r.width;
    lastHeight = r.height;
    Adapt();
}

void GridLayoutGroupAdapter::Adapt() {
    if (!mGrid) return;
    GridLayoutGroup& g = *mGrid;
    switch (adapterType) {
    case AdapterType::Constraint: {
        // A grid narrower than one cell still shows one column: zero would lay nothing out.
        if (g.constraint == GridLayoutGroup::Constraint::FixedColumnCount) {
            float step = g.cellSize.x + g.spacing.x;
            // Guards the division below; the count stays as it was.
            if (step <= 0) return;
            // One spacing is added because the last column has none after it. Width 500, cells
            // 100, spacing 10 and padding 20 on both sides give 470 / 110 = 4.27, so 4 columns.
            int n = static_cast<int>(
                std::trunc((lastWidth + g.spacing.x - (g.paddingLeft + g.paddingRight)) / step));
            g.constraintCount = n < 1 ? 1 : n;
        } else {
            float step = g.cellSize.y + g.spacing.y;
            if (step <= 0) return;
            int n = static_cast<int>(
                std::trunc((lastHeight + g.spacing.y - (g.paddingTop + g.paddingBottom)) / step));
            g.constraintCount = n < 1 ? 1 : n;
        }
        break;
    }
    case AdapterType::ItemSize: {
        if (fitSizeDivCount == 0) return;
        Rect own = rectTransform().rect();
        // A grid 600 wide with sizeOffset.x -30, a divisor of 3 and no cell offset gets cells 190
        // wide.
        if (fitWidth) g.cellSize.x = cellSizeOffset.x + (sizeOffset.x + own.width) / fitSizeDivCount;
        if (fitHeight) g.cellSize.y = cellSizeOffset.y + (sizeOffset.y + own.height) / fitSizeDivCount;
        break;
    }
    // Leaves the grid untouched and skips the layout request below.
    case AdapterType::Scale:
        return;
    }
    g.SetLayout();
}

} // namespace tavrine
