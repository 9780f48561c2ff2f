#pragma once

#include "aircraft/weapons/WeaponTwinPods.h"

namespace tavrine {

// The railgun: the pods fire in turn, straight up, slugs that burst on the first virus and stun
// everything in the blast.
class WeaponRailgun : public WeaponTwinPods {
    TAVRINE_TYPE(WeaponRailgun)

public:
    void OnUnitFire(int index) override;
};

} // namespace tavrine
