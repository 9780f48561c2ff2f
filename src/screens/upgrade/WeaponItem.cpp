/*
 * Draws one weapon tile from its table row and the player's data, and turns a tap into a preview
 * and a request to equip. SetData stores the id that OnClickItem uses later, so a tile has to be
 * given its data before a tap can do anything. The tap itself repaints nothing on the tile; the
 * selected look follows with the next SetData.
 */
#include "screens/upgrade/WeaponItem.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "screens/upgrade/WeaponPanel.h"
#include "tables/LT.h"
#include "tables/TableWeapon.h"
#include "ui/GameExtension.h"
#include "ui/RadioBase.h"
#include "ui/UIUtil.h"

namespace tavrine {

const TypeInfo& WeaponItem::StaticType() {
    static TypeInfo& t = RegisterClass<WeaponItem, Component>("Tavrine.WeaponItem", &Component::StaticType())
                             .Reference("title", &WeaponItem::title)
                             .Reference("icon", &WeaponItem::icon)
                             .Reference("radioState", &WeaponItem::radioState)
                             .Reference("selectedObj", &WeaponItem::selectedObj)
                             .Reference("unlockText", &WeaponItem::unlockText)
                             .Reference("trialTag", &WeaponItem::trialTag)
                             .Field("mId", &WeaponItem::mId);
    return t;
}

void WeaponItem::Awake() {
    // The click handler holds only a weak reference, so a click after the tile is gone does
    // nothing.
    UIUtil::OnClick(GetComponent<Button>(), [self = WeakRef<WeaponItem>(this)] {
        if (WeaponItem* item = self.get()) item->OnClickItem();
    });
}

void WeaponItem::SetData(int32_t id) {
    mId = id;
    DataProxy* d = D::I();
    const TableWeapon* row = TableWeapon::Get(id);
    if (!d || !row) return;
    const bool locked = d->unlockedGameLevel() < row->unlockLevel();
    const bool equipped = d->weaponId() == id;
    if (icon) {
        GameExtension::SetSprite(icon, row->icon());
        GameExtension::SetGrey(icon, locked);
    }
    if (title) title->SetText(LT::Get(row->nameID()));
    if (selectedObj) selectedObj->SetActive(equipped);
    // Locked is tested first, so a locked weapon shows state 0 even if it is the equipped one.
    if (radioState) radioState->Radio(locked ? 0 : (equipped ? 2 : 1));
    // The text names the last level at which the weapon is still locked: with unlockLevel 6 it is
    // locked up to unlockedGameLevel 5, and the text says 5.
    if (unlockText) unlockText->SetText(LT::Get("WEAPON_UNLOCK_ON_GAME_LEVEL_X", row->unlockLevel() - 1));
    if (trialTag) trialTag->SetActive(false);
}

void WeaponItem::OnClickItem() {
    DataProxy* d = D::I();
    if (!d || !TableWeapon::Get(mId)) return;
    // The preview comes before the change, so a locked weapon can be looked at too, and the panel
    // already holds the new id if the change sets off a redraw.
    if (WeaponPanel* panel = gameObject()->GetComponentInParent<WeaponPanel>()) panel->Preview(mId);
    if (d->weaponId() != mId) d->ChangeWeapon(mId);
}

} // namespace tavrine
