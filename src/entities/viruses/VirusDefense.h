#pragma once

#include "entities/viruses/VirusTwinShapes.h"

namespace tavrine {

// The shelled virus: tough through its row's hit points. Its skill starts a guard countdown of
// effect1 seconds, and like every kind that can be made untouchable it hides its label meanwhile.
class VirusDefense : public VirusTwinShapes {
    TAVRINE_TYPE(VirusDefense)

public:
    float effectCD() const { return mEffectCD; }

    void Reset(int id, float hp, int size, float speed, Vector2 pos, Vector2 direction, Vector2 hpRange,
               bool isMatrix) override;

protected:
    const VirusSpriteSteps& shapeSteps() const override;
    void OnSkillTrigger() override;
    void Tick() override;

private:
    float mEffectCD = 0;
};

} // namespace tavrine
