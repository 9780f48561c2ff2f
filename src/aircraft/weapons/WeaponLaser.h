#pragma once

#include "aircraft/WeaponBase.h"

#include <vector>

namespace tavrine {

class ParticleSystem;
class RectTransform;

// The laser: a recharged unit charges at the muzzle for half a second, then a beam stands up the
// screen from where the muzzle was.
class WeaponLaser : public WeaponBase {
    TAVRINE_TYPE(WeaponLaser)

public:
    // Seconds between the charge starting and the beam.
    static constexpr float kChargeTime = 0.5f;

    RectTransform* firement = nullptr; // the muzzle
    ParticleSystem* fireEffect = nullptr;

    void OnUnitFire(int index) override;
    // Beams charging and not yet out.
    int pendingBeams() const { return static_cast<int>(mPending.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Beam();

    // Seconds left of each charge; more than one only when the recharge is shorter than a charge.
    std::vector<float> mPending;
};

} // namespace tavrine
