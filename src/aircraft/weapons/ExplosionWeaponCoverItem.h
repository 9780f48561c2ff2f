#pragma once

#include "aircraft/weapons/ExplosionWeapon.h"

namespace tavrine {

// The flash where a shield orb strikes a virus.
class ExplosionWeaponCoverItem : public ExplosionWeapon<ExplosionWeaponCoverItem> {
    TAVRINE_TYPE(ExplosionWeaponCoverItem)
};

} // namespace tavrine
