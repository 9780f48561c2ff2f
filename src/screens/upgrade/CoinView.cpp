/*
 * Runs the coin screen around its level panel and shows whether VIP is active. Opening and closing
 * send a pair of events that switch the battle level group off and on again, while Redraw
 * refreshes the panel and the VIP marks from DataProxy.
 */
#include "screens/upgrade/CoinView.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "screens/upgrade/CoinLevelPanel.h"
#include "services/events/EventGameData.h"
#include "ui/ButtonPro.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& CoinView::StaticType() {
    static TypeInfo& t =
        RegisterClass<CoinView, Component>("Tavrine.CoinView", &UpgradeViewBase::StaticType())
            .Reference("levelPanel", &CoinView::levelPanel)
            .Reference("vipBtn", &CoinView::vipBtn)
            .Reference("vipRewardText", &CoinView::vipRewardText)
            .Method("OnClickVip", &CoinView::OnClickVip);
    return t;
}

void CoinView::OnOpen() {
    UpgradeViewBase::OnOpen();
    EventBus::Dispatch(EventGameData::Get(EventGameData::ActiveBattleLevelGroup, "False"));
}

// Must mirror OnOpen: without the "True" event the level group would not be told to come back.
void CoinView::OnClose() {
    UpgradeViewBase::OnClose();
    EventBus::Dispatch(EventGameData::Get(EventGameData::ActiveBattleLevelGroup, "True"));
}

void CoinView::Redraw() {
    if (levelPanel) levelPanel->SetData();
    DataProxy* d = D::I();
    // Without a DataProxy the player counts as having no VIP, so the button turns grey and the
    // mark is hidden.
    const bool vip = d && d->VipRemain() > 0;
    if (vipBtn) vipBtn->SetBtnGrey(!vip);
    // Touches the object just when its state differs, so repeated redraws do not switch it
    // needlessly.
    if (vipRewardText && vipRewardText->activeSelf() != vip) vipRewardText->SetActive(vip);
}

void CoinView::OnClickVip() {
    UIManager::Open("VipView", UILayer::Top);
}

} // namespace tavrine
