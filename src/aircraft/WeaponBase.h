#pragma once

#include "entities/EntityBase.h"

#include <array>
#include <string>
#include <vector>

namespace tavrine {

class TableWeapon;
class TableWeaponPowerLevel;
class TableWeaponSpeedLevel;

// A special weapon in the ship's slot: a set of units that recharge one after another. A recharged
// unit fires by itself unless the kind waits for something else (the shield's orbs wait for a virus).
// Kinds override the unit hooks; the base keeps the recharge cycle and the figures from the tables.
class WeaponBase : public EntityBase {
    TAVRINE_TYPE(WeaponBase)

public:
    static constexpr int kEffectCount = 5;

    int id = 0; // 0 or less: no weapon
    const TableWeapon* table = nullptr;
    const TableWeaponPowerLevel* tablePower = nullptr;
    const TableWeaponSpeedLevel* tableSpeed = nullptr;
    float rechargeDuration = 0;
    float damage = 0;
    std::array<float, kEffectCount> effects{};

    virtual bool autoFire() const { return true; }
    virtual int unitCount() const { return 1; }
    virtual void Reset(int id, int powerLevel, int speedLevel);
    virtual void OnUnitReady(int index);
    virtual void OnUnitFire(int index);
    virtual void UpdateCD();
    // How full unit `index` is, 0..1 (full on the main screen and for a weapon that never recharges).
    virtual float GetUnitFill(int index) const;

    // The row's sounds; none without a row.
    void PlayFireSound() const;
    const std::string& explosionSound() const;

    int unitIndex() const { return mUnitIndex; }
    const std::vector<float>& unitCD() const { return mUnitCD; }

protected:
    // The per-frame step: recharge unless the battle stands still.
    void Update() override;

    int mUnitIndex = 0;
    std::vector<float> mUnitCD;
};

} // namespace tavrine
