/*
 * Shows the idle-income pool at x1 and x2 and pays it out once per opening. Both buttons end in
 * Collect, the first directly and the second from the advert's reward callback. The mCollected
 * flag, cleared in OnOpen, lets only the first of them pay.
 */
#include "screens/dialogs/IncomeCollectView.h"

#include "ads/BaseAdsManager.h"
#include "aircraft/Coin.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Text.h"
#include "screens/home/ToastView.h"
#include "services/AudioManager.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "ui/GameExtension.h"
#include "ui/UIUtil.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& IncomeCollectView::StaticType() {
    static TypeInfo& t =
        RegisterClass<IncomeCollectView, Component>("Tavrine.IncomeCollectView", &ViewBase::StaticType())
            .Reference("normal", &IncomeCollectView::normal)
            .Reference("rewards", &IncomeCollectView::rewards)
            .Method("OnClickReceive", &IncomeCollectView::OnClickReceive)
            .Method("OnClickReward", &IncomeCollectView::OnClickReward);
    return t;
}

void IncomeCollectView::OnOpen() {
    ViewBase::OnOpen();
    mCollected = false;
    DataProxy* d = D::I();
    const float total = d ? d->coinIncomeTotal() : 0;
    if (normal) normal->SetText(GameExtension::KMB(total));
    if (rewards) rewards->SetText(GameExtension::KMB(total * 2));
}

void IncomeCollectView::OnClose() {
    ViewBase::OnClose();
    AudioManager::PlaySound("button_normal");
}

int IncomeCollectView::EffectCoins(float total) {
    DataProxy* d = D::I();
    // With a period of 60 and an income of 2, one period is worth 120, so a pool of 1000 gives
    // floor(8.33) = 8 coins.
    const float perPeriod = CT::table().coinIncomeRefreshCD() * (d ? d->coinIncome() : 0);
    // A zero income or period in the data would divide by zero: one coin still shows the payment.
    const float n = perPeriod > 0 ? std::floor(total / perPeriod) : 1;
    // A NaN would pass through the min and clamp below, and converting it to int is undefined.
    if (!std::isfinite(n)) return kMaxCoins;
    // The cap is applied while n is still a float, because a value too large for int must not be
    // converted. A pool smaller than one period still gives 1 coin.
    return std::clamp(static_cast<int>(std::min(n, static_cast<float>(kMaxCoins))), 1, kMaxCoins);
}

void IncomeCollectView::Collect(float multiple) {
    DataProxy* d = D::I();
    if (!d || mCollected) return;
    // Set before any payment work, so a second call returns at the check above.
    mCollected = true;
    // The effect is sized from the pool before TakeIncomeCoins is called.
    Coin::CreateGroup(UIUtil::GetUIPos(rectTransform()), UIUtil::COIN_POS(),
                      EffectCoins(d->coinIncomeTotal()));
    AudioManager::PlaySound("collect_coin");
    d->TakeIncomeCoins(multiple);
    Close();
}

void IncomeCollectView::OnClickReceive() {
    Collect(1);
}

void IncomeCollectView::OnClickReward() {
    if (mCollected) return;
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (!ads || !ads->RewardedAdsIsReady()) {
        Toast::Show(LT::Get("AD_PLAY_FAILED"));
        return;
    }
    // The dialog can be gone by the time the advert pays out; the weak reference then yields null
    // and nothing is paid.
    WeakRef<IncomeCollectView> self(this);
    ads->ShowRewardAds(RewardType::GetIdleBonus, [self] {
        // Paid once: a payment arriving after the player took the coins at x1 adds nothing.
        if (IncomeCollectView* view = self.get()) view->Collect(2);
    });
}

} // namespace tavrine
