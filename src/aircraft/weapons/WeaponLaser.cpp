#include "aircraft/weapons/WeaponLaser.h"

#include "aircraft/BattleSpace.h"
#include "aircraft/weapons/WeaponLaserBullet.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"

namespace tavrine {

const TypeInfo& WeaponLaser::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponLaser, Component>("Tavrine.WeaponLaser", &WeaponBase::StaticType())
            .Reference("firement", &WeaponLaser::firement)
            .Reference("fireEffect", &WeaponLaser::fireEffect);
    return t;
}

void WeaponLaser::OnEnable() {
    WeaponBase::OnEnable();
    if (fireEffect) fireEffect->Stop(true);
    mPending.reserve(4);
}

void WeaponLaser::OnDisable() {
    // A charge belongs to the weapon object: it ends with it, as a frame task would.
    mPending.clear();
    WeaponBase::OnDisable();
}

void WeaponLaser::OnUnitFire(int index) {
    WeaponBase::OnUnitFire(index);
    if (fireEffect) fireEffect->Play(true);
    PlayFireSound();
    mPending.push_back(kChargeTime);
}

void WeaponLaser::Update() {
    WeaponBase::Update();
    // Charges run on scaled time like any frame task, also while the battle stands still.
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < mPending.size();) {
        mPending[i] -= dt;
        if (mPending[i] > 0) {
            ++i;
            continue;
        }
        mPending.erase(mPending.begin() + static_cast<std::ptrdiff_t>(i));
        Beam();
    }
}

void WeaponLaser::Beam() {
    const Vector2 muzzle = BattleSpace::UIPos(firement ? *firement : rectTransform());
    if (WeaponLaserBullet* b = WeaponLaserBullet::Create())
        b->Reset(muzzle, {0, 0}, damage, effects, explosionSound());
}

} // namespace tavrine
