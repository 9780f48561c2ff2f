/*
 * Fills the weapon list from the table and draws the preview above it. SetData hands each tile its
 * id and ends by drawing the preview again; a tap on a tile comes back through Preview. The chosen
 * id is kept in mPreviewId, so it survives redraws until ResetPreview clears it.
 */
#include "screens/upgrade/WeaponPanel.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "screens/upgrade/ListRow.h"
#include "screens/upgrade/UpgradePreview.h"
#include "screens/upgrade/WeaponItem.h"
#include "tables/LT.h"
#include "tables/TableWeapon.h"
#include "ui/ContentGroup.h"

#include <vector>

namespace tavrine {

const TypeInfo& WeaponPanel::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponPanel, Component>("Tavrine.WeaponPanel", &Component::StaticType())
            .Reference("weaponGroup", &WeaponPanel::weaponGroup)
            .Reference("preview", &WeaponPanel::preview)
            .Reference("scroll", &WeaponPanel::scroll);
    return t;
}

void WeaponPanel::SetData() {
    if (weaponGroup) {
        std::vector<int32_t> ids;
        for (const TableWeapon& row : TableWeapon::GetAll())
            ids.push_back(row.id());
        weaponGroup->SetData(ids, [](int, GameObject* item, int32_t id) {
            if (auto* weapon = item->GetComponent<WeaponItem>()) weapon->SetData(id);
        });
        FitRowToItems(weaponGroup);
    }
    // Drawn again with the stored id, so a data change updates the lock and the state text without
    // losing the player's choice.
    Preview(mPreviewId);
}

void WeaponPanel::Preview(int32_t id) {
    DataProxy* d = D::I();
    if (!d || !preview) return;
    // The id is stored as given, not as resolved below: -1 stays -1, and the preview keeps
    // following the equipped weapon when that changes.
    mPreviewId = id;
    const TableWeapon* row = TableWeapon::Get(id);
    if (!row) row = TableWeapon::Get(d->weaponId());
    // No weapon yet: the first one, as the thing to look forward to.
    if (!row && !TableWeapon::GetAll().empty()) row = &TableWeapon::GetAll().front();
    if (!row) return;
    const bool locked = d->unlockedGameLevel() < row->unlockLevel();
    std::string state;
    // Equipped wins over locked. A weapon that is owned but not equipped leaves the state empty; a
    // locked one with unlockLevel 8 names level 7.
    if (d->weaponId() == row->id())
        state = LT::Get("UI_EQUIPPED");
    else if (locked)
        state = LT::Get("WEAPON_UNLOCK_ON_GAME_LEVEL_X", row->unlockLevel() - 1);
    preview->Show(row->icon(), locked, LT::Get(row->nameID()), LT::Get(row->descriptionID()), state,
                  d->weaponId() == row->id());
}

} // namespace tavrine
