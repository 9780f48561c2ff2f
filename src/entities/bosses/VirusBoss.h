#pragma once

#include "engine/tween/TweenHandle.h"
#include "entities/viruses/VirusBase.h"

#include <vector>

namespace tavrine {

class RectTransform;

// A virus that shoots back. It lives, dies, pays and splits like every virus, but patrols the upper
// half of the field and, while the player's finger is down, fires bursts of volleys from its muzzles
// at the ship: a volley every ShootInterval real seconds, TotalRow volleys, then a pause of
// WaitInterval real seconds. The burst clock runs in real time so the slow-motion of a lifted finger
// does not stretch the pattern, and it holds while the finger is up. The body pulses for ever.
class VirusBoss : public VirusBase {
    TAVRINE_TYPE(VirusBoss)

public:
    // Set up with the template. The body image that pulses (usually the same image as `body`).
    Image* sprite = nullptr;
    // Whose children, in order, are the muzzles; each fires along its own up direction. When the
    // template leaves it empty, the child "firePoints" is used.
    RectTransform* firePointsRoot = nullptr;
    std::vector<RectTransform*> firePoints;

    // The burst state. It is kept when a pooled boss is reused, as a new life simply carries on.
    int curRow = 0;          // volleys fired in the current burst
    float shootInterval = 0; // seconds to the next volley
    float waitInterval = 0;  // seconds of pause left before the next burst
    TweenHandle punchTween;

    // From the row: volleys per burst, seconds between volleys, seconds of pause between bursts.
    int TotalRow() const;
    float ShootInterval() const;
    float WaitInterval() const;

    // One volley: a bullet from every muzzle.
    virtual void FireOnce();
    // The burst cycle; run every frame after the virus's own steps.
    virtual void Shoot();

    // The speed of a boss's bullets: half of the slowest gun's.
    static float BulletSpeed();

protected:
    void Awake() override;
    // Patrols the band between half height and the top band instead of falling through the field.
    void UpdatePosition() override;
    void Tick() override { Shoot(); }

    void UpdatePositionAlwayUpper();
    // A bullet from one muzzle along its up direction.
    void FireFrom(const RectTransform& point);
};

} // namespace tavrine
