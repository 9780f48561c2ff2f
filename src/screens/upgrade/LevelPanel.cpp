/*
 * Draws the fire power and fire speed upgrades and carries out presses on their buttons. SetData
 * takes the current levels from DataProxy, looks up each level's value in its table and passes it
 * through ValueText and LevelText to the label. The handlers compare coins with the price
 * themselves, then leave the upgrade to DataProxy; they do not redraw the panel. Fill is also used
 * by the coin panel.
 */
#include "screens/upgrade/LevelPanel.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/render/Text.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "screens/upgrade/UpgradeViewBase.h"
#include "tables/LT.h"
#include "tables/TableFirePower.h"
#include "tables/TableFireSpeed.h"
#include "ui/ButtonPro.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& LevelPanel::StaticType() {
    static TypeInfo& t = RegisterClass<LevelPanel, Component>("Tavrine.LevelPanel", &ViewBase::StaticType())
                             .Reference("firePowerUpBtn", &LevelPanel::firePowerUpBtn)
                             .Reference("fireSpeedUpBtn", &LevelPanel::fireSpeedUpBtn)
                             .Reference("firePowerLevelText", &LevelPanel::firePowerLevelText)
                             .Reference("fireSpeedLevelText", &LevelPanel::fireSpeedLevelText)
                             .Reference("firePowerFill", &LevelPanel::firePowerFill)
                             .Reference("fireSpeedFill", &LevelPanel::fireSpeedFill)
                             .Reference("scroll", &LevelPanel::scroll)
                             .Method("OnClickFirePowerUp", &LevelPanel::OnClickFirePowerUp)
                             .Method("OnClickFireSpeedUp", &LevelPanel::OnClickFireSpeedUp);
    return t;
}

std::string LevelPanel::LevelText(std::string_view nameKey, int level, std::string_view value) {
    return StringFormat("{0}\n{1}{2}  {3}", LT::Get(nameKey), LT::Get("LEVEL_DOT"), level, value);
}

// Works in tenths: 8.25 becomes 82.5, rounds to 82 and shows as 8.2, while 8.75 becomes 87.5,
// rounds to 88 and shows as 8.8. ValueText uses it for fire power as well as fire speed.
double LevelPanel::FireSpeedShown(float shotsPerSecond) {
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(static_cast<double>(shotsPerSecond) * 10.0) / 10.0;
}

std::string LevelPanel::ValueText(std::string_view unitKey, float value) {
    return LT::Get(unitKey, FireSpeedShown(value));
}

// The casts avoid integer division, which would give 0 for every level below the maximum. Level 3
// of 20 gives 0.15, and a level above the maximum is held at 1.
float LevelPanel::Fill(int level, int maxLevel) {
    if (maxLevel <= 0) return 0;
    return std::clamp(static_cast<float>(level) / static_cast<float>(maxLevel), 0.0f, 1.0f);
}

void LevelPanel::SetData() {
    DataProxy* d = D::I();
    if (!d) return;
    const int power = d->firePowerLevel();
    // A level without a table row gives null; the label then shows the value 0 while the level,
    // price and fill are still drawn.
    const TableFirePower* powerRow = TableFirePower::Get(power);
    UpgradeViewBase::DrawUpgradeButton(firePowerUpBtn, d->firePowerUpCost(), d->isFirePowerLevelMax());
    if (firePowerLevelText)
        firePowerLevelText->SetText(
            LevelText("FIRE_POWER", power, ValueText("DAMAGE_X", powerRow ? powerRow->power() : 0.0f)));
    if (firePowerFill) firePowerFill->SetValue(Fill(power, d->firePowerMaxLevel()));

    const int speed = d->fireSpeedLevel();
    const TableFireSpeed* speedRow = TableFireSpeed::Get(speed);
    UpgradeViewBase::DrawUpgradeButton(fireSpeedUpBtn, d->fireSpeedUpCost(), d->isFireSpeedLevelMax());
    if (fireSpeedLevelText)
        fireSpeedLevelText->SetText(LevelText(
            "FIRE_SPEED", speed, ValueText("SHOTS_PER_SECOND_X", speedRow ? speedRow->fireSpeed() : 0.0f)));
    if (fireSpeedFill) fireSpeedFill->SetValue(Fill(speed, d->fireSpeedMaxLevel()));
}

// The balance is read at the moment of the press, not taken from the button's grey state. Having
// exactly the price is enough: 100 coins against a cost of 100 go on to FirePowerUp. The price is
// not compared at the top level.
void LevelPanel::OnClickFirePowerUp() {
    DataProxy* d = D::I();
    if (!d) return;
    // At the top level DataProxy itself answers that the level is at its maximum.
    if (!d->isFirePowerLevelMax() && d->coin() < d->firePowerUpCost()) {
        UpgradeViewBase::LackOfCoin();
        return;
    }
    d->FirePowerUp();
}

// Follows the same order as fire power: maximum first, then coins, then the upgrade.
void LevelPanel::OnClickFireSpeedUp() {
    DataProxy* d = D::I();
    if (!d) return;
    if (!d->isFireSpeedLevelMax() && d->coin() < d->fireSpeedUpCost()) {
        UpgradeViewBase::LackOfCoin();
        return;
    }
    d->FireSpeedUp();
}

} // namespace tavrine
