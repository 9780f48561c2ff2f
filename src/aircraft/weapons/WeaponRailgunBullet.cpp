/*
 * Turns a slug's first touch into an area blast. Reset only adds the speed from effects[0] to what
 * the base class sets up. OnHit ignores which virus was touched and lets AreaHit find those to
 * stun and damage, the touched one having no special part.
 */
#include "aircraft/weapons/WeaponRailgunBullet.h"

#include "aircraft/weapons/ExplosionWeaponRailgunBullet.h"
#include "engine/core/ClassRegistration.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"

namespace tavrine {

const TypeInfo& WeaponRailgunBullet::StaticType() {
    static TypeInfo& t = RegisterClass<WeaponRailgunBullet, Component>("Tavrine.WeaponRailgunBullet",
                                                                       &WeaponBulletBase::StaticType());
    return t;
}

WeaponRailgunBullet* WeaponRailgunBullet::Create() {
    return EntityManager::Create<WeaponRailgunBullet>();
}

void WeaponRailgunBullet::Reset(Vector2 position_, Vector2 direction_, float damage_,
                                const std::array<float, WeaponBase::kEffectCount>& effects_,
                                std::string_view explosionSound_) {
    speed = effects_[0];
    WeaponBulletBase::Reset(position_, direction_, damage_, effects_, explosionSound_);
}

void WeaponRailgunBullet::OnHit(VirusBase*) {
    // The blast centres one unit ahead of the slug.
    const Vector2 c = position + direction;
    // A diameter: 200 gives a hit radius of 100, while the explosion receives the full 200.
    const float blast = effects[1];
    const float stun = effects[2];
    const float dmg = damage;
    AreaHit(c, blast * 0.5f, [stun, dmg](VirusBase* v) {
        v->Stun(stun);
        Hit(v, dmg);
    });
    if (auto* e = ExplosionWeaponRailgunBullet::Create()) e->Reset(c, blast, explosionSound);
    // Recycling comes last because the explosion still needs this slug's sound.
    ForceRecycle();
}

} // namespace tavrine
