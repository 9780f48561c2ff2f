#pragma once

#include "aircraft/weapons/WeaponTwinPods.h"

namespace tavrine {

// Homing missiles: the pods launch in turn; a loading missile grows and rises on its pod.
class WeaponMissile : public WeaponTwinPods {
    TAVRINE_TYPE(WeaponMissile)

public:
    // How far a pod rises as it recharges.
    static constexpr float kPodRise = 10;

    void OnUnitFire(int index) override;

protected:
    void UpdatePod(RectTransform& pod, float fill) override;
};

} // namespace tavrine
