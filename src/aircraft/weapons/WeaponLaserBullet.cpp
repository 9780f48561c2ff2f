/*
 * Runs one laser beam from firing to recycling. Reset places it at zero scale and starts a tween
 * whose completion calls ForceRecycle, so the tween sets how long the beam lives. Step counts mAge
 * alongside for the single strike and the fade. Scale and strike both take the beam's width from
 * effects[1].
 */
#include "aircraft/weapons/WeaponLaserBullet.h"

#include "aircraft/AircraftServices.h"
#include "aircraft/BattleSpace.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"

#include <cmath>

namespace tavrine {

namespace {
// The beam burns at full strength for this share of its life, then fades.
constexpr float kFullShare = 0.55f;
} // namespace

const TypeInfo& WeaponLaserBullet::StaticType() {
    static TypeInfo& t = RegisterClass<WeaponLaserBullet, Component>("Tavrine.WeaponLaserBullet",
                                                                     &WeaponBulletBase::StaticType())
                             .Reference("icon", &WeaponLaserBullet::icon);
    return t;
}

WeaponLaserBullet* WeaponLaserBullet::Create() {
    return EntityManager::Create<WeaponLaserBullet>();
}

void WeaponLaserBullet::Reset(Vector2 position_, Vector2 direction_, float damage_,
                              const std::array<float, WeaponBase::kEffectCount>& effects_,
                              std::string_view explosionSound_) {
    speed = 0;
    WeaponBulletBase::Reset(position_, direction_, damage_, effects_, explosionSound_);
    // The beam's clock starts now, not with the step the reset ran.
    mAge = 0;
    mStruck = false;
    RectTransform& rt = rectTransform();
    // A scale tween left from an earlier use must not run beside the new one on the same
    // transform.
    Tween::Kill(rt);
    BattleSpace::SetUIPos(rt, position);
    rt.localScale = {0, 0, 1};
    if (icon) icon->color.a = 1;
    // Only x depends on the weapon: effects[1] = 300 opens the beam to 1.5 times the template's
    // width.
    Tween::Scale(rt, Vector3{effects[1] / baseWidth, 1, 1}, kOpenTime).OnComplete([this] { ForceRecycle(); });
    AircraftServices::PlaySound(explosionSound);
}

void WeaponLaserBullet::Step() {
    // The beam never moves; it only keeps its clock for the strike and the fade.
    if (!isAlive) return;
    mAge += Time::deltaTime();
    if (!mStruck && mAge >= kStrikeDelay) {
        mStruck = true;
        HitCheck();
    }
    if (icon) {
        // Negative until 0.22 s (0.55 of 0.4 s), which the clamp turns into full alpha; at 0.4 s t
        // is 1 and alpha 0.15.
        const float t = (mAge / kOpenTime - kFullShare) / (1 - kFullShare);
        icon->color.a = 1 - math::Clamp01(t) * 0.85f;
    }
}

void WeaponLaserBullet::HitCheck() {
    const float half = effects[1] * 0.5f;
    ForEachLiveVirus([&](VirusBase* v) {
        if (v->isInvincible || v->position.y <= position.y) return;
        // The column is half a width to each side plus the virus's radius: width 200 and radius 30
        // reach centres less than 130 away.
        if (std::fabs(v->position.x - position.x) < half + v->radius) Hit(v, damage);
    });
}

void WeaponLaserBullet::ForceRecycle() {
    Tween::Kill(rectTransform());
    WeaponBulletBase::ForceRecycle();
}

void WeaponLaserBullet::OnDisable() {
    Tween::Kill(rectTransform());
}

} // namespace tavrine
