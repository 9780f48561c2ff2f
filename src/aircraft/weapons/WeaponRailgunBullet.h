#pragma once

#include "aircraft/weapons/WeaponBulletBase.h"

namespace tavrine {

// A railgun slug: bursts on the first virus it touches; every virus in the blast is stunned for
// effects[2] seconds, then hit.
class WeaponRailgunBullet : public WeaponBulletBase {
    TAVRINE_TYPE(WeaponRailgunBullet)

public:
    static WeaponRailgunBullet* Create();

    void Reset(Vector2 position, Vector2 direction, float damage,
               const std::array<float, WeaponBase::kEffectCount>& effects,
               std::string_view explosionSound) override;
    void OnHit(VirusBase* virus) override;
};

} // namespace tavrine
