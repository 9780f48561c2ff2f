/*
 * Fires one shell from the pod of the unit that went off, tilted outward by effects[1] degrees,
 * and plays the shot's sound.
 */
#include "aircraft/weapons/WeaponNormal.h"

#include "aircraft/weapons/WeaponNormalBullet.h"
#include "engine/core/ClassRegistration.h"

#include <cmath>

namespace tavrine {

const TypeInfo& WeaponNormal::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponNormal, Component>("Tavrine.WeaponNormal", &WeaponTwinPods::StaticType());
    return t;
}

void WeaponNormal::OnUnitFire(int index) {
    WeaponTwinPods::OnUnitFire(index);
    // The left pod leans left (counter-clockwise), the right one right.
    const float a = (index == 0 ? effects[1] : -effects[1]) * math::Deg2Rad;
    // With effects[1] = 30, unit 0 fires along (-0.5, 0.87) and unit 1 along (0.5, 0.87).
    if (WeaponNormalBullet* b = WeaponNormalBullet::Create())
        b->Reset(PodPosition(index) + Vector2{0, kMuzzleHeight}, {-std::sin(a), std::cos(a)}, damage, effects,
                 explosionSound());
    PlayFireSound();
}

} // namespace tavrine
