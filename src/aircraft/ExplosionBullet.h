#pragma once

#include "engine/core/Math.h"
#include "entities/ExplosionBase.h"

#include <string_view>

namespace tavrine {

class Image;

// The small flash where a bullet strikes: it plays the burst frames once over its life and recycles
// itself after liveTime.
class ExplosionBullet : public ExplosionBase<ExplosionBullet> {
    TAVRINE_TYPE(ExplosionBullet)

public:
    Image* icon = nullptr;

    void Reset(Vector2 uiPos);

    // Burst frame i of the atlas ("explosion_0" .. "explosion_5"), clamped.
    static std::string_view Frame(int i);
    static constexpr int kFrameCount = 6;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float mAge = 0;
    int mFrame = -1;
};

} // namespace tavrine
