/*
 * Runs the recharge cycle of a special weapon and works out its figures from three table rows.
 * Reset loads the rows and empties the units; Update then counts down one unit at a time through
 * UpdateCD, which calls OnUnitReady when a unit is full. For a kind that fires by itself this
 * leads to OnUnitFire, which empties the unit again. A rechargeDuration of 0 marks a weapon that
 * stays idle.
 */
#include "aircraft/WeaponBase.h"

#include "aircraft/AircraftServices.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/GameUtil.h"
#include "tables/TableWeapon.h"
#include "tables/TableWeaponPowerLevel.h"
#include "tables/TableWeaponSpeedLevel.h"

#include <algorithm>
#include <string>

namespace tavrine {

const TypeInfo& WeaponBase::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponBase, Component>("Tavrine.WeaponBase", &EntityBase::StaticType());
    return t;
}

void WeaponBase::Reset(int id_, int powerLevel, int speedLevel) {
    id = id_;
    table = nullptr;
    tablePower = nullptr;
    tableSpeed = nullptr;
    rechargeDuration = 0;
    damage = 0;
    effects.fill(0);
    mUnitIndex = 0;
    // Sized before the early returns, so even a weapon without an id or rows has one slot, at 0.
    mUnitCD.assign(static_cast<size_t>(std::max(1, unitCount())), 0.0f);
    if (id <= 0) return;

    table = TableWeapon::Get(id);
    tablePower = TableWeaponPowerLevel::Get(
        [&](const TableWeaponPowerLevel& r) { return r.weaponId() == id && r.level() == powerLevel; });
    tableSpeed = TableWeaponSpeedLevel::Get(
        [&](const TableWeaponSpeedLevel& r) { return r.weaponId() == id && r.level() == speedLevel; });
    if (!table || !tablePower || !tableSpeed) {
        // A weapon without its rows stays silent rather than firing with made-up figures.
        Log::Error("Weapon " + std::to_string(id) + " has no table rows for power level " +
                   std::to_string(powerLevel) + " and speed level " + std::to_string(speedLevel));
        return;
    }
    rechargeDuration = tableSpeed->recharge();
    damage = tablePower->damage();
    const float base[kEffectCount] = {table->effect1(), table->effect2(), table->effect3(), table->effect4(),
                                      table->effect5()};
    const float power[kEffectCount] = {tablePower->effectFactor1(), tablePower->effectFactor2(),
                                       tablePower->effectFactor3(), tablePower->effectFactor4(),
                                       tablePower->effectFactor5()};
    const float speed[kEffectCount] = {tableSpeed->effectFactor1(), tableSpeed->effectFactor2(),
                                       tableSpeed->effectFactor3(), tableSpeed->effectFactor4(),
                                       tableSpeed->effectFactor5()};
    // Both level factors multiply the base: 10 with factors 1.5 and 0.8 gives 12, and a factor of
    // 0 turns the effect off.
    for (int i = 0; i < kEffectCount; ++i)
        effects[static_cast<size_t>(i)] = base[i] * power[i] * speed[i];
    // Every unit starts empty.
    std::fill(mUnitCD.begin(), mUnitCD.end(), rechargeDuration);
}

// A kind with autoFire off leaves the unit at 0, where it stays full until OnUnitFire is called
// for it.
void WeaponBase::OnUnitReady(int index) {
    if (autoFire()) OnUnitFire(index);
}

void WeaponBase::OnUnitFire(int index) {
    if (index >= 0 && index < static_cast<int>(mUnitCD.size()))
        mUnitCD[static_cast<size_t>(index)] = rechargeDuration;
}

void WeaponBase::UpdateCD() {
    if (rechargeDuration <= 0 || mUnitCD.empty()) return;
    if (mUnitIndex < 0 || mUnitIndex >= static_cast<int>(mUnitCD.size())) mUnitIndex = 0;
    float& cd = mUnitCD[static_cast<size_t>(mUnitIndex)];
    // A unit already at 0 is passed over without another OnUnitReady, one unit per frame. Since
    // the index waits on a charging unit, three units of 2 s fill after about 2, 4 and 6 s.
    if (cd > 0) {
        cd = std::max(0.0f, cd - Time::deltaTime() * GlobalData::slowDownFactor());
        if (cd > 0) return;
        OnUnitReady(mUnitIndex);
    }
    mUnitIndex = (mUnitIndex + 1) % static_cast<int>(mUnitCD.size());
}

float WeaponBase::GetUnitFill(int index) const {
    if (GameUtil::isInHome() || rechargeDuration <= 0) return 1;
    const float remaining =
        index >= 0 && index < static_cast<int>(mUnitCD.size()) ? mUnitCD[static_cast<size_t>(index)] : 0.0f;
    // With a recharge of 2 s and 0.5 s remaining the fill is 0.75. An index out of range counts as
    // nothing remaining and so reads full.
    return 1 - remaining / rechargeDuration;
}

void WeaponBase::PlayFireSound() const {
    if (table) AircraftServices::PlaySound(table->fireSound());
}

const std::string& WeaponBase::explosionSound() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string sNone;
    return table ? table->explosionSound() : sNone;
}

void WeaponBase::Update() {
    if (!GameUtil::isFrozen()) UpdateCD();
}

} // namespace tavrine
