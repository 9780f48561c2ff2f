#pragma once

#include "screens/dialogs/DiamondExchangeView.h"

namespace tavrine {

// Diamonds for energy, one diamond a tap at the constants' energy per diamond. It will not let the
// player pick more than it takes to fill the energy bar.
class EnergyView : public DiamondExchangeView {
    TAVRINE_TYPE(EnergyView)

public:
    void Refresh() override;
    // Whether the energy chosen already fills the bar.
    bool IsFull() const;

protected:
    float Step(float) const override { return 1; }
    // Energy comes for whole diamonds only: a fraction of one would be spent for nothing.
    float Cap(float diamonds) const override;
    bool RefuseAdd() override;
    void Exchange(DataProxy& d, float diamonds) override;
};

} // namespace tavrine
