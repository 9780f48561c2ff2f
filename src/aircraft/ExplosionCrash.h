#pragma once

#include "engine/core/Math.h"
#include "entities/ExplosionBase.h"

#include <vector>

namespace tavrine {

class GameObject;
class Image;

// The burst where the ship is lost: pops from 0.3 to full size, plays the burst frames and throws
// its sparks (the children of `particle`) out from the centre, then recycles itself after liveTime.
class ExplosionCrash : public ExplosionBase<ExplosionCrash> {
    TAVRINE_TYPE(ExplosionCrash)

public:
    Image* icon = nullptr;
    // Root of the sparks; each child flies from the centre to where the template placed it.
    GameObject* particle = nullptr;
    // Seconds the sparks take to reach their places.
    float sparkTime = 0.6f;

    void Reset(Vector2 uiPos);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void PlayParticle();

    struct Spark {
        RectTransform* rect;
        Image* image;
        Vector2 home;
    };
    std::vector<Spark> mSparks;
    float mAge = 0;
    int mFrame = -1;
};

} // namespace tavrine
