/*
 * Shows the power and speed levels of the equipped weapon and passes the two upgrade taps on to
 * DataProxy. SetData reads everything anew from DataProxy and the level tables and keeps no copy,
 * with one branch for a player without a weapon and one for the equipped weapon. The click
 * handlers redraw nothing themselves, so a new level appears with the next SetData.
 */
#include "screens/upgrade/WeaponLevelPanel.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/Text.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "screens/upgrade/ButtonTips.h"
#include "screens/upgrade/LevelPanel.h"
#include "screens/upgrade/UpgradeViewBase.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TableWeapon.h"
#include "tables/TableWeaponPowerLevel.h"
#include "tables/TableWeaponSpeedLevel.h"
#include "ui/ButtonPro.h"

namespace tavrine {

const TypeInfo& WeaponLevelPanel::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponLevelPanel, Component>("Tavrine.WeaponLevelPanel", &ViewBase::StaticType())
            .Reference("powerUpBtn", &WeaponLevelPanel::powerUpBtn)
            .Reference("speedUpBtn", &WeaponLevelPanel::speedUpBtn)
            .Reference("powerLevelText", &WeaponLevelPanel::powerLevelText)
            .Reference("speedLevelText", &WeaponLevelPanel::speedLevelText)
            .Reference("powerFill", &WeaponLevelPanel::powerFill)
            .Reference("speedFill", &WeaponLevelPanel::speedFill)
            .Reference("powerTips", &WeaponLevelPanel::powerTips)
            .Reference("speedTips", &WeaponLevelPanel::speedTips)
            .Reference("scroll", &WeaponLevelPanel::scroll)
            .Method("OnClickPowerUp", &WeaponLevelPanel::OnClickPowerUp)
            .Method("OnClickSpeedUp", &WeaponLevelPanel::OnClickSpeedUp);
    return t;
}

void WeaponLevelPanel::SetData() {
    // The panel is switched on before the data check, so it shows even when there is no DataProxy
    // to fill it from.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    DataProxy* d = D::I();
    if (!d) return;
    const int weapon = d->weaponId();
    // An id of 0 or less means no weapon. The row can also be null for a positive id without a
    // table entry; the levels are then still drawn and only the tips stay empty.
    const TableWeapon* row = weapon > 0 ? TableWeapon::Get(weapon) : nullptr;
    if (weapon <= 0) {
        // Nothing to buy yet: the cards say when the first weapon comes and the buttons carry no
        // price.
        const std::string unlock =
            "\n" + LT::Get("WEAPON_UNLOCK_ON_GAME_LEVEL_X", CT::table().weaponUnlockLevel() - 1);
        if (powerFill) powerFill->SetValue(0);
        if (speedFill) speedFill->SetValue(0);
        if (powerLevelText) powerLevelText->SetText(LT::Get("FIRE_POWER") + unlock);
        if (speedLevelText) speedLevelText->SetText(LT::Get("FIRE_SPEED") + unlock);
        for (ButtonPro* b : {powerUpBtn, speedUpBtn}) {
            if (!b) continue;
            // Passing isMax as true hides the coin. The locked word has to be set afterwards,
            // because this call writes the button's text as well.
            UpgradeViewBase::DrawUpgradeButton(b, 0, true);
            b->SetData(LT::Get("WEAPON_LOCKED"), true, false);
        }
    } else {
        const int power = d->weaponPowerLevel();
        // The table holds the levels of different weapons, so both weapon and level must match. If
        // no row matches, the damage reads 0 while the level, price and bar are still drawn.
        const TableWeaponPowerLevel* p = TableWeaponPowerLevel::Get(
            [&](const TableWeaponPowerLevel& r) { return r.weaponId() == weapon && r.level() == power; });
        UpgradeViewBase::DrawUpgradeButton(powerUpBtn, d->weaponPowerUpCost(), d->isWeaponPowerLevelMax());
        if (powerLevelText)
            powerLevelText->SetText(LevelPanel::LevelText(
                "FIRE_POWER", power, LevelPanel::ValueText("DAMAGE_X", p ? p->damage() : 0.0f)));
        if (powerFill) powerFill->SetValue(LevelPanel::Fill(power, d->weaponPowerMaxLevel()));

        // Speed has its own level, table and cost, independent of power; its value is the recharge
        // time, not a damage.
        const int speed = d->weaponSpeedLevel();
        const TableWeaponSpeedLevel* s = TableWeaponSpeedLevel::Get(
            [&](const TableWeaponSpeedLevel& r) { return r.weaponId() == weapon && r.level() == speed; });
        UpgradeViewBase::DrawUpgradeButton(speedUpBtn, d->weaponSpeedUpCost(), d->isWeaponSpeedLevelMax());
        if (speedLevelText)
            speedLevelText->SetText(LevelPanel::LevelText(
                "FIRE_SPEED", speed, LevelPanel::ValueText("RECHARGE_SECONDS_X", s ? s->recharge() : 0.0f)));
        if (speedFill) speedFill->SetValue(LevelPanel::Fill(speed, d->weaponSpeedMaxLevel()));
    }
    // The weapon's own words on what each upgrade does; no weapon, no tips.
    if (powerTips) powerTips->SetData(row && !row->powerUpTips().empty() ? LT::Get(row->powerUpTips()) : "");
    // An empty key in the row counts like no weapon: the tip gets an empty text and LT is not
    // asked.
    if (speedTips) speedTips->SetData(row && !row->speedUpTips().empty() ? LT::Get(row->speedUpTips()) : "");
}

void WeaponLevelPanel::OnClickPowerUp() {
    DataProxy* d = D::I();
    if (!d || d->weaponId() <= 0) return;
    const int level = d->weaponPowerLevel();
    // The coin exchange is offered only when coins are the one thing missing. With weapon level 2,
    // ship level 3 and a cost of 500, a player with 400 coins is sent there, while one with
    // exactly 500 goes on to the upgrade. At weapon level 3 and ship level 3 the exchange stays
    // closed however few the coins, as more of them would not help.
    if (level < d->firePowerLevel() && !d->isWeaponPowerLevelMax() && d->coin() < d->weaponPowerUpCost()) {
        UpgradeViewBase::LackOfCoin();
        return;
    }
    // Also reached at the top level or at the ship's level; the answer to those cases is left to
    // DataProxy.
    d->WeaponPowerLevelUp();
}

void WeaponLevelPanel::OnClickSpeedUp() {
    DataProxy* d = D::I();
    if (!d || d->weaponId() <= 0) return;
    const int level = d->weaponSpeedLevel();
    // The same rule as for power, but measured against the ship's fire speed level and the speed
    // cost.
    if (level < d->fireSpeedLevel() && !d->isWeaponSpeedLevelMax() && d->coin() < d->weaponSpeedUpCost()) {
        UpgradeViewBase::LackOfCoin();
        return;
    }
    d->WeaponSpeedLevelUp();
}

} // namespace tavrine
