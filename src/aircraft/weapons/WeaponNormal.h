#pragma once

#include "aircraft/weapons/WeaponTwinPods.h"

namespace tavrine {

// Twin cannons: the pods fire in turn, each shell leaning outward by the spread angle.
class WeaponNormal : public WeaponTwinPods {
    TAVRINE_TYPE(WeaponNormal)

public:
    // How far above the pod a shell leaves.
    static constexpr float kMuzzleHeight = 50;

    void OnUnitFire(int index) override;
};

} // namespace tavrine
