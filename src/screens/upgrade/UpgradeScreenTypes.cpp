#include "screens/upgrade/UpgradeScreenTypes.h"

#include "screens/ScreenBot.h"
#include "screens/upgrade/AircraftUpgradeView.h"
#include "screens/upgrade/ButtonTips.h"
#include "screens/upgrade/CoinLevelPanel.h"
#include "screens/upgrade/CoinView.h"
#include "screens/upgrade/LevelPanel.h"
#include "screens/upgrade/SkinItem.h"
#include "screens/upgrade/SkinPanel.h"
#include "screens/upgrade/UpgradePreview.h"
#include "screens/upgrade/WeaponItem.h"
#include "screens/upgrade/WeaponLevelPanel.h"
#include "screens/upgrade/WeaponPanel.h"
#include "screens/upgrade/WeaponUpgradeView.h"
#include "ui/UIManager.h"

namespace tavrine {

namespace {
// The player is done upgrading: whatever the upgrade buttons opened on top (the coin exchange)
// goes first, then every upgrade screen still open slides away.
void CloseUpgradeScreens(ViewBase&) {
    UIManager::Close("ExchangeView");
    for (const TypeInfo* t :
         {&AircraftUpgradeView::StaticType(), &WeaponUpgradeView::StaticType(), &CoinView::StaticType()}) {
        auto* v = static_cast<UpgradeViewBase*>(UIManager::Find(*t));
        if (v && v->gameObject()->activeInHierarchy()) v->OnClickClose();
    }
}
} // namespace

void RegisterUpgradeScreenTypes() {
    for (const TypeInfo* t :
         {&UpgradeViewBase::StaticType(), &AircraftUpgradeView::StaticType(), &LevelPanel::StaticType(),
          &SkinPanel::StaticType(), &SkinItem::StaticType(), &UpgradePreview::StaticType(),
          &WeaponUpgradeView::StaticType(), &WeaponLevelPanel::StaticType(), &ButtonTips::StaticType(),
          &WeaponPanel::StaticType(), &WeaponItem::StaticType(), &CoinView::StaticType(),
          &CoinLevelPanel::StaticType()})
        (void)t;
    // The upgrade tutorial after level 2 leaves the ship screen open; the demo player closes it
    // (after the tutorial's own tap, which has the higher priority) and flies on.
    for (const TypeInfo* t :
         {&AircraftUpgradeView::StaticType(), &WeaponUpgradeView::StaticType(), &CoinView::StaticType()})
        ScreenBot::AddAnswer(*t, ScreenBot::kScreenPriority, CloseUpgradeScreens);
}

} // namespace tavrine
