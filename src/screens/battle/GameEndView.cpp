/*
 * Shows a finished battle's coins and outcome and lets the player settle it once. Taking the
 * coins, plain or tripled, goes through GameEndReceive and then Finish, which closes the view and
 * returns to the main state. The mystical bonus takes another path and opens the lottery instead.
 * All three share mFinished, which OnOpen clears and the first completed choice sets.
 */
#include "screens/battle/GameEndView.h"

#include "ads/BaseAdsManager.h"
#include "aircraft/Coin.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameRandom.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Text.h"
#include "services/AudioManager.h"
#include "services/GameFlow.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "ui/GameExtension.h"
#include "ui/RadioBase.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

#include <cmath>

namespace tavrine {

const TypeInfo& GameEndView::StaticType() {
    static TypeInfo& t = RegisterClass<GameEndView, Component>("Tavrine.GameEndView", &ViewBase::StaticType())
                             .Reference("coinText", &GameEndView::coinText)
                             .Reference("winLoseRadio", &GameEndView::winLoseRadio)
                             .Reference("mysticalBonus", &GameEndView::mysticalBonus)
                             .Reference("bonusObj", &GameEndView::bonusObj)
                             .Method("OnClickReceive", &GameEndView::OnClickReceive)
                             .Method("OnClickTriple", &GameEndView::OnClickTriple)
                             .Method("OnClickMysticalBonus", &GameEndView::OnClickMysticalBonus);
    return t;
}

void GameEndView::OnOpen() {
    ViewBase::OnOpen();
    mFinished = false;
    DataProxy* d = D::I();
    const float coins = d ? d->battleGetCoin() : 0;
    if (coinText) coinText->text = GameExtension::KMB(coins);
    if (winLoseRadio) winLoseRadio->Radio(d && d->gameEndWin ? 0 : 1);
    const bool noAd = d && d->noAd();
    // Tripling nothing is no offer: without coins there is no advert to watch for them.
    if (bonusObj) bonusObj->SetActive(!noAd && HasCoins(coins));
    // The chance is rolled anew on each opening, and a player without adverts skips the roll
    // altogether.
    if (mysticalBonus)
        mysticalBonus->SetActive(!noAd && GameRandom::Value() <= CT::table().mysticalBonusProbability());
}

// The reward is credited before Finish, because the change of state there clears the battle it is
// computed from.
void GameEndView::OnClickReceive() {
    if (mFinished) return;
    if (BaseAdsManager* ads = BaseAdsManager::INSTANCE) ads->ShowNormalInterstitial();
    if (DataProxy* d = D::I()) d->GameEndReceive(1);
    Finish();
}

bool GameEndView::HasCoins(float coins) {
    return coins > kNoCoins;
}

void GameEndView::OnClickTriple() {
    if (mFinished) return;
    DataProxy* data = D::I();
    // Reads the coins afresh and does not rely on the button being hidden, so an empty battle
    // never starts an advert.
    if (!data || !HasCoins(data->battleGetCoin())) return;
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (!ads || !ads->RewardedAdsIsReady()) {
        DataServices::ShowToast(LT::Get("AD_PLAY_FAILED"));
        return;
    }
    // The advert may outlast this view. A weak reference lets the callback find that out, where a
    // plain pointer would dangle.
    WeakRef<GameEndView> self(this);
    ads->ShowRewardAds(RewardType::TripleReward, [self] {
        GameEndView* view = self.get();
        // Paid once: a late payment after the player already took the coins pays nothing more.
        if (!view || view->mFinished) return;
        if (DataProxy* d = D::I()) d->GameEndReceive(3);
        AudioManager::PlaySound("collect_coin");
        view->Finish();
    });
}

// Does not call Finish: no reward is credited and no state is changed from here.
void GameEndView::OnClickMysticalBonus() {
    if (mFinished) return;
    mFinished = true;
    Close();
    // The lottery settles the battle's rewards itself.
    UIManager::Open("DrawBenchView", UILayer::Top);
}

// The flag goes up first, so a late advert callback finds the battle settled.
void GameEndView::Finish() {
    mFinished = true;
    DataProxy* d = D::I();
    // Read before the battle state goes: leaving it clears the battle.
    const float coins = d ? d->battleGetCoin() : 0;
    Close();
    GameFlow::ChangeTo(GameStateId::Main);
    // Created after the switch to the main state, where the counter is. The burst has a fixed
    // number of coins whatever the amount earned.
    if (HasCoins(std::fabs(coins)))
        Coin::CreateGroup(UIUtil::center() - Vector2{0, 100}, UIUtil::COIN_POS(), kFinishCoins);
}

} // namespace tavrine
