/*
 * Registers the missile's blast as a component type on first use, with the same loadable fields as
 * other bursts.
 */
#include "aircraft/weapons/ExplosionWeaponMissileBullet.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& ExplosionWeaponMissileBullet::StaticType() {
    static TypeInfo& t = AddWeaponFields(RegisterClass<ExplosionWeaponMissileBullet, Component>(
        "Tavrine.ExplosionWeaponMissileBullet", &EntityBase::StaticType()));
    return t;
}

} // namespace tavrine
