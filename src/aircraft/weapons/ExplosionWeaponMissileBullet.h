#pragma once

#include "aircraft/weapons/ExplosionWeapon.h"

namespace tavrine {

// The missile's blast: a fiery burst the size of its blast diameter.
class ExplosionWeaponMissileBullet : public ExplosionWeapon<ExplosionWeaponMissileBullet> {
    TAVRINE_TYPE(ExplosionWeaponMissileBullet)
};

} // namespace tavrine
