#pragma once

#include "aircraft/weapons/WeaponBulletBase.h"

namespace tavrine {

class Image;

// The laser's beam: stands still where it was fired, opens from a point to its full width and up
// the screen, and strikes once, a moment after it appears, every virus in its column above it.
class WeaponLaserBullet : public WeaponBulletBase {
    TAVRINE_TYPE(WeaponLaserBullet)

public:
    // The template's width: the beam is scaled to effects[1] from it.
    static constexpr float baseWidth = 200;
    // Seconds the beam takes to open, and from its start to the strike.
    static constexpr float kOpenTime = 0.4f;
    static constexpr float kStrikeDelay = 0.2f;

    Image* icon = nullptr; // faded out as the beam closes

    static WeaponLaserBullet* Create();

    void Reset(Vector2 position, Vector2 direction, float damage,
               const std::array<float, WeaponBase::kEffectCount>& effects,
               std::string_view explosionSound) override;
    // Strikes every live, vulnerable virus above the beam's foot whose edge reaches into the beam.
    void HitCheck();
    void ForceRecycle() override;

protected:
    void Step() override;
    void OnDisable() override;

private:
    float mAge = 0;
    bool mStruck = false;
};

} // namespace tavrine
