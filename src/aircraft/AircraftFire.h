#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace tavrine {

class RectTransform;

// The main gun, on the ship and on the support drone. While held it fires volleys of bullets from
// every fire point: as many bullets side by side as keep the stream no denser than bulletVDist, with
// the volley's speed stretched so that each volley travels exactly bulletVDist before the next.
class AircraftFire : public Component {
    TAVRINE_TYPE(AircraftFire)

public:
    // What one volley is made of, from the fire rate (after buffs and the cap), the level's bullet
    // speed and the bullet spacing.
    struct Volley {
        int bullets = 0;    // per fire point; 0 when the gun cannot fire at all
        float speed = 0;    // UI units per second
        float duration = 0; // seconds until the next volley
    };
    static Volley PlanVolley(float fireSpeed, float bulletSpeed, float vDist);

    // Root of the fire points; the child "fireTransform" when the template leaves it empty.
    RectTransform* fireTransform = nullptr;
    std::vector<RectTransform*> firePoints;

    bool IsFiring() const { return mIsFiring; }
    void SetFiring(bool firing) { mIsFiring = firing; }
    void Fire() { mIsFiring = true; }
    void HoldFire() { mIsFiring = false; }
    // Looks up the fire points of the skin in use again.
    void CheckFirePoints();

    float firePower() const { return mFirePower; }
    float fireSpeed() const { return mFireSpeed; }
    int fireOnceBullets() const { return static_cast<int>(mFireOnceBullets); }
    float fireOnceDuration() const { return mFireOnceDuration; }
    float fireOnceCD() const { return mFireOnceCD; }
    // Sounds the firing loop; off on the drone so the ship's gun alone drives the channel.
    bool ownsFireSound = true;

protected:
    void Awake() override;
    void Update() override;

private:
    void FireOnce();

    bool mIsFiring = false;
    float mFirePower = 0;
    float mFireSpeed = 0;
    float mFireOnceBullets = 1;
    float mFireOnceDuration = 0;
    float mFireOnceCD = 0;
};

} // namespace tavrine
