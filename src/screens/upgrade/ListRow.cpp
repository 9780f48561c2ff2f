#include "screens/upgrade/ListRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "ui/ContentGroup.h"

#include <algorithm>

namespace tavrine {

void FitRowToItems(ContentGroup* group) {
    if (!group) return;
    auto* grid = group->GetComponent<GridLayoutGroup>();
    if (!grid) return;
    int shown = 0;
    for (GameObject* item : group->itemList)
        if (item && item->activeSelf()) ++shown;
    RectTransform& rt = group->rectTransform();
    // A grid of several rows is as wide as its columns.
    const int rows = grid->constraint == GridLayoutGroup::Constraint::FixedRowCount
                         ? std::max(1, grid->constraintCount)
                         : 1;
    const int columns = (shown + rows - 1) / rows;
    const float width = grid->paddingLeft + grid->paddingRight + columns * grid->cellSize.x +
                        std::max(0, columns - 1) * grid->spacing.x;
    // Never narrower than the viewport, so a short list stays centred in it.
    const float parentWidth = rt.parentRect().width;
    rt.sizeDelta.x = std::max(width, parentWidth) - (rt.anchorMax.x - rt.anchorMin.x) * parentWidth;
}

} // namespace tavrine
