/*
 * Fires a slug straight up from the pod of the unit that went off, after the base class has
 * handled the shot; without a slug the sound still plays.
 */
#include "aircraft/weapons/WeaponRailgun.h"

#include "aircraft/weapons/WeaponRailgunBullet.h"
#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& WeaponRailgun::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponRailgun, Component>("Tavrine.WeaponRailgun", &WeaponTwinPods::StaticType());
    return t;
}

void WeaponRailgun::OnUnitFire(int index) {
    WeaponTwinPods::OnUnitFire(index);
    if (WeaponRailgunBullet* b = WeaponRailgunBullet::Create())
        b->Reset(PodPosition(index), {0, 1}, damage, effects, explosionSound());
    PlayFireSound();
}

} // namespace tavrine
