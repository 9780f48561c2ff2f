/*
 * Drives the amount picker behind the diamond exchanges. Taps on + and - move mCurrent by Step,
 * between zero and Cap, and Refresh redraws; derived views supply Step, Refresh and Exchange and
 * may override the other hooks. OnClickExchange hands over the chosen amount, judges success by
 * the diamond balance and closes the view only if it went down. Opening and closing send a
 * matching pair of events for the level strip.
 */
#include "screens/dialogs/DiamondExchangeView.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/home/ToastView.h"
#include "services/AudioManager.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "ui/ButtonPro.h"
#include "ui/GameExtension.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& DiamondExchangeView::StaticType() {
    static TypeInfo& t =
        RegisterClass<DiamondExchangeView, Component>("Tavrine.DiamondExchangeView", &ViewBase::StaticType())
            .Reference("addBtn", &DiamondExchangeView::addBtn)
            .Reference("subBtn", &DiamondExchangeView::subBtn)
            .Reference("exchangeBtn", &DiamondExchangeView::exchangeBtn)
            .Reference("costIcon", &DiamondExchangeView::costIcon)
            .Reference("costText", &DiamondExchangeView::costText)
            .Reference("gainIcon", &DiamondExchangeView::gainIcon)
            .Reference("gainText", &DiamondExchangeView::gainText)
            .Method("OnClickAdd", &DiamondExchangeView::OnClickAdd)
            .Method("OnClickSub", &DiamondExchangeView::OnClickSub)
            .Method("OnClickExchange", &DiamondExchangeView::OnClickExchange)
            .Method("OnClickClose", &DiamondExchangeView::OnClickClose);
    return t;
}

void DiamondExchangeView::OnOpen() {
    ViewBase::OnOpen();
    // Reset before Refresh, so a reopened view does not draw the last choice.
    mCurrent = 0;
    Refresh();
    EventBus::Dispatch(EventGameData::Get(EventGameData::ActiveBattleLevelGroup, "False"));
}

void DiamondExchangeView::OnClose() {
    ViewBase::OnClose();
    AudioManager::PlaySound("button_normal");
    EventBus::Dispatch(EventGameData::Get(EventGameData::ActiveBattleLevelGroup, "True"));
}

// Both - and exchange follow mCurrent here, while the caller passes in whether + is grey.
void DiamondExchangeView::RefreshCommon(bool addGrey) {
    if (costText) costText->SetText(GameExtension::KMB(mCurrent));
    if (subBtn) subBtn->SetBtnGrey(mCurrent <= 0);
    if (addBtn) addBtn->SetBtnGrey(addGrey);
    if (exchangeBtn) exchangeBtn->SetBtnGrey(mCurrent <= 0);
}

void DiamondExchangeView::OnClickAdd() {
    DataProxy* d = D::I();
    if (!d || RefuseAdd()) return;
    const float diamonds = d->diamond();
    const float cap = Cap(diamonds);
    if (cap <= 0) {
        // Nothing to exchange: the way to get diamonds is the shop.
        Toast::Show(LT::Get("UPGRADE_LACK_OF_DIAMOND"));
        UIManager::Open("CoinView", UILayer::Common);
        Close();
        return;
    }
    // The last step may be cut short: with a cap of 25 and steps of 10, 20 goes to 25, not 30. One
    // tap on - then gives 15, so it does not retrace the + steps.
    mCurrent = std::min(cap, mCurrent + Step(diamonds));
    Refresh();
}

void DiamondExchangeView::OnClickSub() {
    DataProxy* d = D::I();
    mCurrent = std::max(0.0f, mCurrent - Step(d ? d->diamond() : 0));
    Refresh();
}

void DiamondExchangeView::OnClickExchange() {
    DataProxy* d = D::I();
    if (!d || mCurrent <= 0) {
        Toast::Show(LT::Get("EXCHANGE_DIAMOND_NOT_ENOUGH"));
        return;
    }
    // The balance is noted before the exchange, because a drop in it is the only sign of success
    // used here.
    const float before = d->diamond();
    Exchange(*d, mCurrent);
    // A refused exchange (the diamonds went elsewhere meanwhile) keeps the dialog up, the choice
    // cut down to what is left; the refusal itself comes as the data proxy's message.
    const bool done = d->diamond() < before;
    // If 20 were chosen and the cap is now 12, a refused exchange leaves 12 chosen; a successful
    // one leaves 0.
    mCurrent = done ? 0 : std::min(mCurrent, Cap(d->diamond()));
    Refresh();
    if (!done) return;
    // The hook runs after Refresh and before Close, and is not reached when the exchange was
    // refused.
    OnExchanged();
    Close();
}

void DiamondExchangeView::OnClickClose() {
    Close();
}

} // namespace tavrine
