/*
 * Flies one homing missile. Reset clears the old target and starts a tween that raises speed from
 * launch to cruise. Each unfrozen Step steers first and then moves, so the move uses the new
 * direction. OnHit damages the blast area, shows the explosion and recycles the missile. The speed
 * tween writes into this object, so recycling and disabling both kill it.
 */
#include "aircraft/weapons/WeaponMissileBullet.h"

#include "aircraft/weapons/ExplosionWeaponMissileBullet.h"
#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"
#include "services/GameUtil.h"

#include <cmath>

namespace tavrine {

namespace {
constexpr float kCruiseDelay = 0.5f; // seconds at launch speed
constexpr float kCruiseRamp = 1.0f;  // seconds to reach cruise speed
constexpr float kNoseDistance = 50;  // the blast centres this far ahead of the missile

float HeadingOf(Vector2 d) {
    // Negating x makes left turns positive: straight up (0, 1) gives 0, left (-1, 0) gives 90 and
    // right (1, 0) gives -90.
    return std::atan2(-d.x, d.y) * math::Rad2Deg;
}
} // namespace

const TypeInfo& WeaponMissileBullet::StaticType() {
    static TypeInfo& t = RegisterClass<WeaponMissileBullet, Component>("Tavrine.WeaponMissileBullet",
                                                                       &WeaponBulletBase::StaticType())
                             .Field("launchSpeed", &WeaponMissileBullet::launchSpeed);
    return t;
}

WeaponMissileBullet* WeaponMissileBullet::Create() {
    return EntityManager::Create<WeaponMissileBullet>();
}

void WeaponMissileBullet::Reset(Vector2 position_, Vector2 direction_, float damage_,
                                const std::array<float, WeaponBase::kEffectCount>& effects_,
                                std::string_view explosionSound_) {
    mTarget = WeakRef<VirusBase>();
    mTargetUid = -1;
    mPicked = false;
    rectTransform().localEulerAngles.z = 0;
    // Every launch starts slow, also for a copy that cruised before.
    Tween::Kill(this);
    speed = launchSpeed;
    // Cruise speed is reached 1.5 s after launch, with most of the gain at the end: from 300 to
    // 900, halfway up the ramp the speed is only 300 + 600/16 = 337.5.
    Tween::To([this] { return speed; }, [this](float v) { speed = v; }, effects_[0], kCruiseRamp)
        .SetDelay(kCruiseDelay)
        .SetEase(Ease::InQuart)
        .SetTarget(this);
    WeaponBulletBase::Reset(position_, direction_, damage_, effects_, explosionSound_);
}

VirusBase* WeaponMissileBullet::target() const {
    VirusBase* v = mTarget.get();
    // The uid must match too, since the same object can be alive again as a different virus.
    return v && v->isAlive && v->uid == mTargetUid ? v : nullptr;
}

VirusBase* WeaponMissileBullet::PickTarget() {
    VirusBase* best = nullptr;
    ForEachLiveVirus([&](VirusBase* v) {
        if (!best || v->hp < best->hp) best = v;
    });
    return best;
}

float WeaponMissileBullet::TurnToward(float from, float to, float step) {
    // The difference is brought into (-180, 180] so the turn takes the shorter way. From 170 to
    // -170 it is -340, which becomes 20; with step 5 the result is 175. The result may pass 180,
    // which the sine and cosine in Steer accept.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    if (std::fabs(delta) < 1e-4f) return from;
    if (std::fabs(delta) <= step) return from + delta;
    return from + (delta > 0 ? step : -step);
}

void WeaponMissileBullet::Step() {
    if (GameUtil::isFrozen()) return;
    Steer();
    if (isAlive) UpdatePosition();
}

void WeaponMissileBullet::Steer() {
    if (!mPicked) {
        // This frame it flies on as it is; from the next it turns.
        if (VirusBase* v = PickTarget()) {
            // mPicked stays true after the target dies, which is what prevents a second pick; on
            // an empty field it stays false and the search repeats on the next step.
            mTarget = WeakRef<VirusBase>(v);
            mTargetUid = v->uid;
            mPicked = true;
        }
        return;
    }
    VirusBase* v = target();
    if (!v) return; // its target died: straight on
    const Vector2 to = (v->position - position).normalized();
    // With no offset to the target there is no heading to turn to, so the old direction stands.
    if (to.sqrMagnitude() == 0) return;
    // effects[2] is in degrees per second: 180 at 1/60 s and a slow-down factor of 1 allows 3
    // degrees this frame.
    const float step = effects[2] * Time::deltaTime() * GlobalData::slowDownFactor();
    const float heading = TurnToward(HeadingOf(direction), HeadingOf(to), step);
    const float r = heading * math::Deg2Rad;
    direction = {-std::sin(r), std::cos(r)};
    rectTransform().localEulerAngles.z = heading;
}

void WeaponMissileBullet::OnHit(VirusBase*) {
    const Vector2 c = position + direction * kNoseDistance;
    // effects[1] is the blast's diameter: the hit test takes half of it, the explosion the whole.
    const float blast = effects[1];
    const float dmg = damage;
    AreaHit(c, blast * 0.5f, [dmg](VirusBase* v) { Hit(v, dmg); });
    if (auto* e = ExplosionWeaponMissileBullet::Create()) e->Reset(c, blast, explosionSound);
    ForceRecycle();
}

void WeaponMissileBullet::ForceRecycle() {
    Tween::Kill(this);
    WeaponBulletBase::ForceRecycle();
}

void WeaponMissileBullet::OnDisable() {
    Tween::Kill(this);
}

} // namespace tavrine
