/*
 * Registers the railgun slug's blast as a component type on first use, adding the shared burst
 * fields to it.
 */
#include "aircraft/weapons/ExplosionWeaponRailgunBullet.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& ExplosionWeaponRailgunBullet::StaticType() {
    static TypeInfo& t = AddWeaponFields(RegisterClass<ExplosionWeaponRailgunBullet, Component>(
        "Tavrine.ExplosionWeaponRailgunBullet", &EntityBase::StaticType()));
    return t;
}

} // namespace tavrine
