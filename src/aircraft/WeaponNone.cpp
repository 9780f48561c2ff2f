/*
 * Registers the empty slot's type under WeaponBase, whose behaviour it takes over unchanged.
 */
#include "aircraft/WeaponNone.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& WeaponNone::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponNone, Component>("Tavrine.WeaponNone", &WeaponBase::StaticType());
    return t;
}

} // namespace tavrine
