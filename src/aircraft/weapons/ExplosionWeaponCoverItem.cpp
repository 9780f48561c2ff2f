/*
 * Registers the orb's flash as a component type on first use, with the burst fields shared by
 * special weapons.
 */
#include "aircraft/weapons/ExplosionWeaponCoverItem.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& ExplosionWeaponCoverItem::StaticType() {
    static TypeInfo& t = AddWeaponFields(RegisterClass<ExplosionWeaponCoverItem, Component>(
        "Tavrine.ExplosionWeaponCoverItem", &EntityBase::StaticType()));
    return t;
}

} // namespace tavrine
