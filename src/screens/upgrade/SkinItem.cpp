/*
 * Fills one tile of the skin list and decides what a tap on it does. SetData stores the skin's id
 * and draws its state from DataProxy and TableSkin; OnClickItem works from that stored id and
 * looks ownership up again. For a diamond skin it opens a question whose confirmation runs
 * BuyWithDiamonds, which checks ownership and balance once more because both may have changed
 * since the tap.
 */
#include "screens/upgrade/SkinItem.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "screens/home/ChoiceView.h"
#include "screens/upgrade/SkinPanel.h"
#include "screens/upgrade/UpgradeViewBase.h"
#include "tables/LT.h"
#include "tables/TableSkin.h"
#include "ui/GameExtension.h"
#include "ui/RadioBase.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

namespace tavrine {

const TypeInfo& SkinItem::StaticType() {
    static TypeInfo& t = RegisterClass<SkinItem, Component>("Tavrine.SkinItem", &Component::StaticType())
                             .Reference("title", &SkinItem::title)
                             .Reference("icon", &SkinItem::icon)
                             .Reference("radioState", &SkinItem::radioState)
                             .Reference("selectedObj", &SkinItem::selectedObj)
                             .Reference("unlockText", &SkinItem::unlockText)
                             .Reference("trialTag", &SkinItem::trialTag)
                             .Field("mId", &SkinItem::mId);
    return t;
}

void SkinItem::Awake() {
    // The callback holds a weak reference, so a press that arrives after the tile is gone does
    // nothing.
    UIUtil::OnClick(GetComponent<Button>(), [self = WeakRef<SkinItem>(this)] {
        if (SkinItem* item = self.get()) item->OnClickItem();
    });
}

void SkinItem::SetData(int32_t id) {
    // Stored before the checks, so a tap refers to the new id even when there is no row to draw.
    mId = id;
    DataProxy* d = D::I();
    const TableSkin* row = TableSkin::Get(id);
    if (!d || !row) return;
    const bool unlocked = d->IsUnlockSkin(id);
    const bool inUse = d->curUsedSkin() == id;
    if (icon) {
        GameExtension::SetSprite(icon, row->icon());
        GameExtension::SetGrey(icon, !unlocked);
    }
    if (title) title->SetText(LT::Get(row->nameID()));
    if (selectedObj) selectedObj->SetActive(inUse);
    // Locked outranks in use here: a locked skin shows state 0 even if it is the current one,
    // whereas selectedObj follows inUse alone.
    if (radioState) radioState->Radio(unlocked ? (inUse ? 2 : 1) : 0);
    if (unlockText) unlockText->SetText(LT::Get(row->unlockDesID(), row->value()));
    if (trialTag) trialTag->SetActive(false);
}

void SkinItem::OnClickItem() {
    DataProxy* d = D::I();
    const TableSkin* row = TableSkin::Get(mId);
    if (!d || !row) return;
    // Comes before the ownership check, so a tap also previews a skin the player does not own.
    if (SkinPanel* panel = gameObject()->GetComponentInParent<SkinPanel>()) panel->Preview(mId);
    if (d->IsUnlockSkin(mId)) {
        if (d->curUsedSkin() != mId) d->ChangeSkin(mId);
        return;
    }
    if (row->unlockType() == "SKIN_DIAMOND") {
        // Captures the id by value and not the tile, so the purchase does not depend on the tile
        // still existing when the player confirms.
        const int32_t id = mId;
        ChoiceView::Ask(LT::Get("SKIN_BUY_CHOICE_BODY_X", row->value()), [id] {
            // A refused purchase returns false and does not close the question here; success, or a
            // skin already owned, closes it.
            if (BuyWithDiamonds(id)) UIManager::Close<ChoiceView>();
        });
        return;
    }
    UpgradeViewBase::ShowRefusal(LT::Get(row->unlockDesID(), row->value()));
}

bool SkinItem::BuyWithDiamonds(int32_t id) {
    DataProxy* d = D::I();
    const TableSkin* row = TableSkin::Get(id);
    if (!d || !row) return false;
    // A second confirm (a double tap) must not pay twice for a skin already owned.
    if (d->IsUnlockSkin(id)) return true;
    // Having exactly the price is enough: 50 diamonds buy a skin costing 50 and leave 0.
    if (d->diamond() < static_cast<float>(row->value())) {
        UpgradeViewBase::ShowRefusal(LT::Get("EXCHANGE_DIAMOND_NOT_ENOUGH"));
        return false;
    }
    d->AddDiamond(-static_cast<float>(row->value()));
    d->UnlockSkin(id);
    return true;
}

} // namespace tavrine
