/*
 * Carries a shell through several viruses. Reset takes speed, size and the number of touches from
 * effects; each OnHit then uses up one touch, and the last one plays the explosion sound and
 * recycles the shell.
 */
#include "aircraft/weapons/WeaponNormalBullet.h"

#include "aircraft/AircraftServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/RectTransform.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"

#include <cmath>

namespace tavrine {

const TypeInfo& WeaponNormalBullet::StaticType() {
    static TypeInfo& t = RegisterClass<WeaponNormalBullet, Component>("Tavrine.WeaponNormalBullet",
                                                                      &WeaponBulletBase::StaticType());
    return t;
}

WeaponNormalBullet* WeaponNormalBullet::Create() {
    return EntityManager::Create<WeaponNormalBullet>();
}

void WeaponNormalBullet::Reset(Vector2 position_, Vector2 direction_, float damage_,
                               const std::array<float, WeaponBase::kEffectCount>& effects_,
                               std::string_view explosionSound_) {
    speed = effects_[0];
    mSize = {effects_[2], effects_[2]};
    // The shell points where it flies.
    rectTransform().localEulerAngles.z = std::atan2(-direction_.x, direction_.y) * math::Rad2Deg;
    WeaponBulletBase::Reset(position_, direction_, damage_, effects_, explosionSound_);
    // effects[2] is a size in percent for the picture: 80 draws the shell at 0.8 scale, while
    // mSize keeps the full 80.
    const float s = effects_[2] * 0.01f;
    rectTransform().localScale = {s, s, s};
    // The fraction is dropped, so 2.9 counts as 2.
    mHitCount = static_cast<int>(effects_[3]);
}

void WeaponNormalBullet::OnHit(VirusBase* virus) {
    if (virus->isAlive && !virus->isInvincible) {
        Push(virus, virus->position - position);
        Hit(virus, damage);
    }
    // A touch counts even when the virus was invincible and took no damage. A count of 3 ends on
    // the third touch; 0 or less ends on the first.
    if (--mHitCount <= 0) {
        AircraftServices::PlaySound(explosionSound);
        ForceRecycle();
    }
}

} // namespace tavrine
