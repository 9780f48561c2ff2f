#pragma once

#include "aircraft/WeaponBase.h"
#include "engine/core/WeakRef.h"

#include <vector>

namespace tavrine {

class GameObject;
class RectTransform;
class VirusBase;
class WeaponCoverItem;

// The orb shield: eighteen orbs circle the ship in two rings, or spread in a fan ahead of it after
// the finger is lifted. A ready orb waits for a virus to touch it, strikes it, pushes it away and
// then recharges in turn with the others.
class WeaponCover : public WeaponBase {
    TAVRINE_TYPE(WeaponCover)

public:
    static constexpr int kUnitCount = 18;

    RectTransform* unitRoot = nullptr;       // holds the orbs; moved among the battle entities
    WeaponCoverItem* unitTemplate = nullptr; // the orb every copy is made from
    std::vector<WeaponCoverItem*> units;
    RectTransform* bindRoot = nullptr; // the weapon's own transform, which the orbs follow
    int shape = 0;                     // 0 ring, 1 fan

    bool autoFire() const override { return false; }
    int unitCount() const override { return kUnitCount; }
    void Reset(int id, int powerLevel, int speedLevel) override;
    void OnUnitReady(int index) override;
    float GetUnitFill(int index) const override;

    // A ready orb touched a live virus.
    void OnItemCollider(int index, VirusBase* virus);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void EnsureUnits();
    WeaponCoverItem* CopyUnit(int index);

    bool mLastIsTouchOn = false;
    WeakRef<GameObject> mUnitRootObject; // it lives outside the weapon once moved
};

} // namespace tavrine
