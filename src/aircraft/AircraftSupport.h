#pragma once

#include "engine/core/Math.h"
#include "entities/EntityBaseT.h"

namespace tavrine {

class Aircraft;
class AircraftFire;
class AircraftSkin;

// The drone the "support" buff summons: it enters from the left edge level with the ship, keeps
// |offset| away from it on whichever side it already is, trails it smoothly and fires the main gun's
// bullets whenever the ship does. When the buff ends it flies off the bottom and goes back to its pool.
class AircraftSupport : public EntityBaseT<AircraftSupport> {
    TAVRINE_TYPE(AircraftSupport)

public:
    Aircraft* target = nullptr;
    AircraftSkin* skin = nullptr;
    // The buff's first parameter, kept for whoever reads it.
    float speed = 0;
    Vector3 offset{-200, 0, 0};

    void Reset(Aircraft* target, float speed, Vector2 offset);
    void ForceRecycle();
    AircraftFire* fire() const { return mFire; }

protected:
    void Awake() override;
    void Update() override;
    // Taken back with the battle's other entities: a fly-away still running must not recycle it later.
    void OnDisable() override;

private:
    AircraftFire* mFire = nullptr;
};

} // namespace tavrine
