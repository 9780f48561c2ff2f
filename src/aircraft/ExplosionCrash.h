#pragma once

#include "engine/core/Math.h"
#include "entities/ExplosionBase.h"

namespace tavrine {

class Image;
class ParticleSystem;

// The burst where the ship is lost: pops from 0.3 to full size, plays the burst frames and its
// particle systems (the children's included), then recycles itself after liveTime.
class ExplosionCrash : public ExplosionBase<ExplosionCrash> {
    TAVRINE_TYPE(ExplosionCrash)

public:
    Image* icon = nullptr;
    ParticleSystem* particle = nullptr;

    void Reset(Vector2 uiPos);

protected:
    void OnEnable() override;
    void Update() override;

private:
    float mAge = 0;
    int mFrame = -1;
};

} // namespace tavrine
