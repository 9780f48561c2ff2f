#pragma once

#include "aircraft/weapons/WeaponBulletBase.h"

namespace tavrine {

// A cannon shell: passes through up to effects[3] viruses, pushing each away from itself.
class WeaponNormalBullet : public WeaponBulletBase {
    TAVRINE_TYPE(WeaponNormalBullet)

public:
    static WeaponNormalBullet* Create();

    void Reset(Vector2 position, Vector2 direction, float damage,
               const std::array<float, WeaponBase::kEffectCount>& effects,
               std::string_view explosionSound) override;
    void OnHit(VirusBase* virus) override;
    int hitCount() const { return mHitCount; }

private:
    int mHitCount = 0;
};

} // namespace tavrine
