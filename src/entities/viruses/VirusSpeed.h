#pragma once

#include "entities/viruses/VirusTwinShapes.h"

namespace tavrine {

class RectTransform;

// A virus with two whirling blades: at every skill it bursts for effect2 seconds at effect1 times its
// speed, its blades spinning fast while it does.
class VirusSpeed : public VirusTwinShapes {
    TAVRINE_TYPE(VirusSpeed)

public:
    static constexpr float kBurstRotSpeed = 1000; // degrees per second
    static constexpr float kIdleRotSpeed = 90;

    // The blades' pivots, turned in opposite directions.
    RectTransform* rot1 = nullptr;
    RectTransform* rot2 = nullptr;

    bool isBursting() const { return mEffectCD > 0; }
    float rotSpeed() const { return mRotSpeed; }

    void Reset(int id, float hp, int size, float speed, Vector2 pos, Vector2 direction, Vector2 hpRange,
               bool isMatrix) override;

protected:
    const VirusSpriteSteps& shapeSteps() const override;
    void OnSkillTrigger() override;
    void Tick() override;

private:
    float mRotSpeed = 2;
    float mEffectCD = 0;
};

} // namespace tavrine
