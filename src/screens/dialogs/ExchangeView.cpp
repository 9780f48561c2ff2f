/*
 * Fits coins into the shared diamond exchange dialog. Refresh prices the current pick with
 * CoinsPerDiamond and reports the limit to RefreshCommon, Exchange passes the diamonds to the data
 * proxy, and OnExchanged plays a coin burst.
 */
#include "screens/dialogs/ExchangeView.h"

#include "aircraft/Coin.h"
#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/render/Text.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "ui/GameExtension.h"
#include "ui/UIUtil.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& ExchangeView::StaticType() {
    static TypeInfo& t =
        RegisterClass<ExchangeView, Component>("Tavrine.ExchangeView", &DiamondExchangeView::StaticType());
    return t;
}

float ExchangeView::CoinsPerDiamond() {
    const std::optional<float> rate = FormulaUtil::TryExpresso(CT::table().formulaArgsCoinExchange());
    // An infinite or NaN result counts as no rate, so the gain text is never built from it.
    return rate && std::isfinite(*rate) ? *rate : 0.0f;
}

float ExchangeView::Step(float diamonds) const {
    // 250 diamonds give a step of 25; 4 would give 0.4, so the step is raised to 1.
    return std::max(1.0f, diamonds * 0.1f);
}

void ExchangeView::Refresh() {
    DataProxy* d = D::I();
    const float diamonds = d ? d->diamond() : 0;
    if (gainText) gainText->SetText(GameExtension::KMB(mCurrent * CoinsPerDiamond()));
    RefreshCommon(mCurrent >= diamonds);
}

void ExchangeView::Exchange(DataProxy& d, float diamonds) {
    d.ExchangeCoin(diamonds);
}

void ExchangeView::OnExchanged() {
    Coin::CreateGroup(UIUtil::center(), UIUtil::COIN_POS(), kBurstCoins);
}

} // namespace tavrine
