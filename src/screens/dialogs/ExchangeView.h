#pragma once

#include "screens/dialogs/DiamondExchangeView.h"

namespace tavrine {

// Diamonds for coins, at the rate of the constants' coin-exchange formula (it grows with the
// player's fire power and coin value). Each tap moves a tenth of the diamonds held, at least one.
class ExchangeView : public DiamondExchangeView {
    TAVRINE_TYPE(ExchangeView)

public:
    static constexpr int kBurstCoins = 10;

    void Refresh() override;
    // Coins one diamond buys now; 0 when the formula cannot be evaluated.
    static float CoinsPerDiamond();

protected:
    float Step(float diamonds) const override;
    void Exchange(DataProxy& d, float diamonds) override;
    void OnExchanged() override;
};

} // namespace tavrine
