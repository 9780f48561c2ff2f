/*
 * Fits energy into the shared diamond exchange dialog. Refresh shows the energy that mCurrent
 * diamonds buy and tells RefreshCommon whether the pick has reached its limit, which is either the
 * whole diamonds held or a full bar. RefuseAdd uses the same IsFull test.
 */
#include "screens/dialogs/EnergyView.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/render/Text.h"
#include "screens/home/ToastView.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavrine {

const TypeInfo& EnergyView::StaticType() {
    static TypeInfo& t =
        RegisterClass<EnergyView, Component>("Tavrine.EnergyView", &DiamondExchangeView::StaticType());
    return t;
}

bool EnergyView::IsFull() const {
    DataProxy* d = D::I();
    const TableConst& c = CT::table();
    const int energy = d ? d->energy() : 0;
    // At 30 energy a diamond, a maximum of 100 and 40 held, 2 diamonds give 60 >= 60, so the bar
    // counts as full.
    return mCurrent * c.energyExchange() >= static_cast<float>(c.energyMax() - energy);
}

float EnergyView::Cap(float diamonds) const {
    // 7.9 diamonds become 7, and a negative balance becomes 0.
    return std::floor(std::max(0.0f, diamonds));
}

void EnergyView::Refresh() {
    DataProxy* d = D::I();
    const float diamonds = d ? d->diamond() : 0;
    if (gainText)
        gainText->SetText(std::to_string(static_cast<long long>(mCurrent) * CT::table().energyExchange()));
    RefreshCommon(mCurrent >= Cap(diamonds) || IsFull());
}

bool EnergyView::RefuseAdd() {
    if (!IsFull()) return false;
    Toast::Show(LT::Get("ENERGY_EXCHANGE_ENERGY_WILL_BE_OVERFLOW"));
    return true;
}

void EnergyView::Exchange(DataProxy& d, float diamonds) {
    d.ExchangeEnergy(diamonds);
}

} // namespace tavrine
