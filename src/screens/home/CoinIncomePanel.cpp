/*
 * Shows idle coin income building up and pays it out on request. Update counts mRefreshCD down,
 * turns it into the ring's fill and rewrites the amount when it runs out; with a full pool the
 * ring stays full instead. Receive, bound to the button in Awake, reads the same pool in DataProxy
 * and shares the countdown with Update.
 */
#include "screens/home/CoinIncomePanel.h"

#include "aircraft/Coin.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "services/AudioManager.h"
#include "tables/CT.h"
#include "ui/GameExtension.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& CoinIncomePanel::StaticType() {
    static TypeInfo& t =
        RegisterClass<CoinIncomePanel, Component>("Tavrine.CoinIncomePanel", &Component::StaticType())
            .Reference("receiveBtn", &CoinIncomePanel::receiveBtn)
            .Reference("imageFill", &CoinIncomePanel::imageFill)
            .Reference("countText", &CoinIncomePanel::countText);
    return t;
}

void CoinIncomePanel::Awake() {
    UIUtil::OnClick(receiveBtn, [self = WeakRef<CoinIncomePanel>(this)] {
        if (CoinIncomePanel* p = self.get()) p->Receive();
    });
}

void CoinIncomePanel::OnEnable() {
    mRefreshCD = CT::table().coinIncomeRefreshCD();
    if (DataProxy* d = D::I()) ShowTotal(d->coinIncomeTotal(), false);
}

void CoinIncomePanel::ShowTotal(float total, bool zeroBelowOne) {
    if (!countText) return;
    std::string s = zeroBelowOne && total < 1 ? std::string("0") : GameExtension::KMB(total);
    if (countText->text != s) countText->SetText(std::move(s));
}

void CoinIncomePanel::Update() {
    DataProxy* d = D::I();
    if (!d) return;
    // With a period of 10 and 4 left on the countdown, the ring shows 1 - 4 / 10 = 0.6.
    const float period = CT::table().coinIncomeRefreshCD();
    mRefreshCD = GameExtension::UpdateCD(mRefreshCD);
    if (d->isCoinIncomePoolFull()) {
        if (imageFill) imageFill->fillAmount = 1;
        ShowTotal(d->coinIncomeTotal(), false);
        return;
    }
    // A period of 0 in the constants would divide by zero: the ring then stays full.
    if (imageFill)
        imageFill->fillAmount = period > 0 ? std::clamp(1 - mRefreshCD / period, 0.0f, 1.0f) : 1.0f;
    if (mRefreshCD <= 0) {
        mRefreshCD = period;
        ShowTotal(d->coinIncomeTotal(), true);
    }
}

int CoinIncomePanel::Receive() {
    DataProxy* d = D::I();
    if (!d) return 0;
    if (!d->noAd() && d->isCoinIncomePoolFull()) {
        UIManager::Open("IncomeCollectView", UILayer::Top);
        return 0;
    }
    const float total = d->coinIncomeTotal();
    const float perPeriod = CT::table().coinIncomeRefreshCD() * d->coinIncome();
    // Whole periods of income in the pool: 50 coins at 4 per period give 12; 3 coins give 0, which
    // collects nothing. A rate of 0 also gives 0 rather than a division by zero.
    const int n = perPeriod > 0 ? static_cast<int>(total / perPeriod) : 0;
    if (n <= 0) return 0;
    const int launched =
        Coin::CreateGroup(UIUtil::GetUIPos(rectTransform()), UIUtil::COIN_POS(), std::min(n, 15));
    d->TakeIncomeCoins(1);
    mRefreshCD = 0;
    AudioManager::PlaySound("collect_coin");
    // Income was taken even if no coin flew, and 0 is kept for nothing collected.
    return std::max(launched, 1);
}

} // namespace tavrine
