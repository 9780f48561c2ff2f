#pragma once

#include "entities/viruses/VirusBase.h"

namespace tavrine {

class FadeScale;

// A virus that swells at every skill to effect1 times its size for effect2 seconds, its collider
// growing with it, then shrinks back. Its size is its own: neither the hurt shake nor the buff that
// draws viruses larger changes it.
class VirusExpand : public VirusBase {
    TAVRINE_TYPE(VirusExpand)

public:
    // On the virus's own object: tweens its scale between the normal and the swollen size.
    FadeScale* fadeScale = nullptr;

    bool isExpanded() const { return mEffectCD > 0; }

    void Reset(int id, float hp, int size, float speed, Vector2 pos, Vector2 direction, Vector2 hpRange,
               bool isMatrix) override;

protected:
    void UpdateScale() override {}
    void OnSkillTrigger() override;
    void Tick() override;

private:
    float mEffectCD = 0;
};

} // namespace tavrine
