/*
 * Launches a homing missile from the firing unit's pod and, while the pod recharges, lifts it as
 * the base class scales it.
 */
#include "aircraft/weapons/WeaponMissile.h"

#include "aircraft/weapons/WeaponMissileBullet.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/RectTransform.h"

namespace tavrine {

const TypeInfo& WeaponMissile::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponMissile, Component>("Tavrine.WeaponMissile", &WeaponTwinPods::StaticType());
    return t;
}

void WeaponMissile::OnUnitFire(int index) {
    WeaponTwinPods::OnUnitFire(index);
    if (WeaponMissileBullet* b = WeaponMissileBullet::Create())
        b->Reset(PodPosition(index), {0, 1}, damage, effects, explosionSound());
    PlayFireSound();
}

void WeaponMissile::UpdatePod(RectTransform& pod, float fill) {
    WeaponTwinPods::UpdatePod(pod, fill);
    // Half a fill puts the pod at y = 5; the clamp keeps the rise within 0 to kPodRise.
    pod.anchoredPosition = {0, kPodRise * math::Clamp01(fill)};
}

} // namespace tavrine
