#pragma once

#include "engine/core/Math.h"
#include "entities/ExplosionBase.h"

#include <vector>

namespace tavrine {

class GameObject;

// The burst where a virus dies: pops from 0.3 to full size, shows one of its particle bursts at
// random and goes back to its pool after liveTime. Sound and vibration are rate-limited across all
// explosions.
class ExplosionVirus : public ExplosionBase<ExplosionVirus> {
    TAVRINE_TYPE(ExplosionVirus)

public:
    // Parent of the particle bursts; each direct child is one burst.
    GameObject* particlesRoot = nullptr;
    std::vector<GameObject*> particles;

    // `type` is accepted for the callers' form and has no effect.
    void Reset(Vector2 uiPos, int type, float scale);

protected:
    void Awake() override;
};

} // namespace tavrine
