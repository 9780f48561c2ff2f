/*
 * Lists the skins of TableSkin as tiles and shows one of them enlarged in the preview. A tile
 * calls Preview when tapped, and SetData repeats it with the remembered id, so a redraw keeps the
 * player's choice and refreshes its ownership text.
 */
#include "screens/upgrade/SkinPanel.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "screens/upgrade/ListRow.h"
#include "screens/upgrade/SkinItem.h"
#include "screens/upgrade/UpgradePreview.h"
#include "tables/LT.h"
#include "tables/TableSkin.h"
#include "ui/ContentGroup.h"

#include <vector>

namespace tavrine {

const TypeInfo& SkinPanel::StaticType() {
    static TypeInfo& t = RegisterClass<SkinPanel, Component>("Tavrine.SkinPanel", &Component::StaticType())
                             .Reference("skinGroup", &SkinPanel::skinGroup)
                             .Reference("preview", &SkinPanel::preview)
                             .Reference("scroll", &SkinPanel::scroll);
    return t;
}

void SkinPanel::SetData() {
    if (skinGroup) {
        std::vector<int32_t> ids;
        for (const TableSkin& row : TableSkin::GetAll())
            ids.push_back(row.id());
        skinGroup->SetData(ids, [](int, GameObject* item, int32_t id) {
            if (auto* skin = item->GetComponent<SkinItem>()) skin->SetData(id);
        });
        // Has to follow the group's SetData, since the width is computed from the items active at
        // that moment.
        FitRowToItems(skinGroup);
    }
    Preview(mPreviewId);
}

void SkinPanel::Preview(int32_t id) {
    DataProxy* d = D::I();
    if (!d) return;
    // Kept even when the id has no row. The preview then falls back to the skin in use, and later
    // redraws go on following whichever skin that is.
    mPreviewId = id;
    const TableSkin* row = TableSkin::Get(id);
    if (!row) row = TableSkin::Get(d->curUsedSkin());
    if (!row || !preview) return;
    const bool owned = d->IsUnlockSkin(row->id());
    // Stays empty for a skin that is owned but not in use; being in use is tested first and so
    // outranks locked.
    std::string state;
    if (d->curUsedSkin() == row->id())
        state = LT::Get("UI_EQUIPPED");
    else if (!owned)
        state = LT::Get(row->unlockDesID(), row->value());
    preview->Show(row->icon(), !owned, LT::Get(row->nameID()), LT::Get(row->descriptionID()), state,
                  d->curUsedSkin() == row->id());
}

} // namespace tavrine
