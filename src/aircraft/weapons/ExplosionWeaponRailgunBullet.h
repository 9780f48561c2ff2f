#pragma once

#include "aircraft/weapons/ExplosionWeapon.h"

namespace tavrine {

// The railgun slug's blast: a blue shock burst the size of its blast diameter.
class ExplosionWeaponRailgunBullet : public ExplosionWeapon<ExplosionWeaponRailgunBullet> {
    TAVRINE_TYPE(ExplosionWeaponRailgunBullet)
};

} // namespace tavrine
