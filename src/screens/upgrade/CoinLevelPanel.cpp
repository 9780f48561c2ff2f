/*
 * Draws the coin value and coin income upgrades from DataProxy and forwards presses on their
 * buttons to it. SetData reads levels, costs and maxima afresh and keeps no copy, so it has to run
 * again after a level changes. The click handlers do not redraw; they rely on the grey state of
 * the buttons to choose between the missing-coins answer and the upgrade.
 */
#include "screens/upgrade/CoinLevelPanel.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/render/Text.h"
#include "engine/ui/Slider.h"
#include "screens/upgrade/LevelPanel.h"
#include "screens/upgrade/UpgradeViewBase.h"
#include "tables/LT.h"
#include "ui/ButtonPro.h"

#include <cmath>
#include <cstdio>

namespace tavrine {

const TypeInfo& CoinLevelPanel::StaticType() {
    static TypeInfo& t =
        RegisterClass<CoinLevelPanel, Component>("Tavrine.CoinLevelPanel", &ViewBase::StaticType())
            .Reference("coinValueUpBtn", &CoinLevelPanel::coinValueUpBtn)
            .Reference("coinIncomeUpBtn", &CoinLevelPanel::coinIncomeUpBtn)
            .Reference("coinValueLevelText", &CoinLevelPanel::coinValueLevelText)
            .Reference("coinIncomeLevelText", &CoinLevelPanel::coinIncomeLevelText)
            .Reference("coinValueFill", &CoinLevelPanel::coinValueFill)
            .Reference("coinIncomeFill", &CoinLevelPanel::coinIncomeFill)
            .Reference("coinValueText", &CoinLevelPanel::coinValueText)
            .Reference("coinIncomeText", &CoinLevelPanel::coinIncomeText)
            .Method("OnClickCoinValueUp", &CoinLevelPanel::OnClickCoinValueUp)
            .Method("OnClickCoinIncomeUp", &CoinLevelPanel::OnClickCoinIncomeUp);
    return t;
}

namespace {
// Keeps trailing zeros, so Fixed(1.5f, 2) gives "1.50" and the text keeps its number of decimals
// from level to level. snprintf stays within buf and would cut a text longer than 31 characters.
std::string Fixed(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}
} // namespace

void CoinLevelPanel::SetData() {
    DataProxy* d = D::I();
    if (!d) return;
    const std::string lv = LT::Get("LEVEL_DOT");
    const int value = d->coinValueLevel(), income = d->coinIncomeLevel();
    UpgradeViewBase::DrawUpgradeButton(coinValueUpBtn, d->coinValueUpCost(), d->isCoinValueLevelMax());
    if (coinValueLevelText)
        coinValueLevelText->SetText(StringFormat("{0} {1}{2}", LT::Get("COIN_VALUE"), lv, value));
    // Shares LevelPanel's fill rule: level 3 of 20 gives 0.15, and a maximum of 0 gives an empty
    // bar.
    if (coinValueFill) coinValueFill->SetValue(LevelPanel::Fill(value, d->coinValueMaxLevel()));
    if (coinValueText) coinValueText->SetText("x" + Fixed(d->coinValue(), 2));

    UpgradeViewBase::DrawUpgradeButton(coinIncomeUpBtn, d->coinIncomeUpCost(), d->isCoinIncomeLevelMax());
    if (coinIncomeLevelText)
        coinIncomeLevelText->SetText(StringFormat("{0} {1}{2}", LT::Get("COIN_INCOME"), lv, income));
    if (coinIncomeFill) coinIncomeFill->SetValue(LevelPanel::Fill(income, d->coinIncomeMaxLevel()));
    // The factor 60 turns the stored rate into the per-minute figure: a coinIncome of 0.5 reads
    // "+30.0 /min".
    if (coinIncomeText) coinIncomeText->SetText("+" + Fixed(d->coinIncome() * 60.0f, 1) + " /min");
}

// Grey for want of coins: the exchange. At the top level DataProxy answers itself, so the player
// reads that the level is at its maximum rather than that coins are missing.
void CoinLevelPanel::OnClickCoinValueUp() {
    DataProxy* d = D::I();
    if (!d) return;
    // Tests the button's look, not the coin balance, so the answer matches what the player sees.
    // With no button set the press goes straight to DataProxy.
    if (coinValueUpBtn && coinValueUpBtn->isGrey() && !d->isCoinValueLevelMax()) {
        UpgradeViewBase::LackOfCoin();
        return;
    }
    d->CoinValueLevelUp();
}

void CoinLevelPanel::OnClickCoinIncomeUp() {
    DataProxy* d = D::I();
    if (!d) return;
    // Same order as for coin value: a grey button below the top level means missing coins, and
    // both other cases reach CoinIncomeLevelUp.
    if (coinIncomeUpBtn && coinIncomeUpBtn->isGrey() && !d->isCoinIncomeLevelMax()) {
        UpgradeViewBase::LackOfCoin();
        return;
    }
    d->CoinIncomeLevelUp();
}

} // namespace tavrine
