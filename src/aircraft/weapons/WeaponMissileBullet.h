#pragma once

#include "aircraft/weapons/WeaponBulletBase.h"
#include "engine/core/WeakRef.h"

#include <cstdint>

namespace tavrine {

// A homing missile: leaves its pod slowly, picks the weakest virus on the field and turns toward it
// at a limited rate while it speeds up to cruise; it bursts on the first virus it touches. When its
// target dies first it flies straight on and picks no other.
class WeaponMissileBullet : public WeaponBulletBase {
    TAVRINE_TYPE(WeaponMissileBullet)

public:
    // The speed a missile leaves its pod with, before it speeds up to cruise.
    float launchSpeed = 300;

    static WeaponMissileBullet* Create();

    void Reset(Vector2 position, Vector2 direction, float damage,
               const std::array<float, WeaponBase::kEffectCount>& effects,
               std::string_view explosionSound) override;
    void OnHit(VirusBase* virus) override;
    void ForceRecycle() override;

    // The virus it homes on while that virus lives; none before it picked one and after it died.
    VirusBase* target() const;
    bool hasPicked() const { return mPicked; }

    // The live virus with the lowest hit points, the first listed on ties; none on an empty field.
    static VirusBase* PickTarget();
    // Heading `from` (degrees counter-clockwise from straight up) turned toward `to` by at most `step`.
    static float TurnToward(float from, float to, float step);

protected:
    void Step() override;
    void OnDisable() override;

private:
    void Steer();

    WeakRef<VirusBase> mTarget;
    int64_t mTargetUid = -1; // the pooled copy may come back as another virus
    bool mPicked = false;
};

} // namespace tavrine
