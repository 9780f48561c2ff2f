#pragma once

#include "engine/physics/ITriggerListener.h"
#include "entities/viruses/VirusBase.h"

namespace tavrine {

// A virus that swallows smaller ones whole. Each skill opens a short window in which a touched virus
// of a smaller size (never another swallower) vanishes into it: no death, no coins, no pieces. It
// then digests for effect1 seconds, standing still, untouchable and without a collider, and buds off
// a copy of itself with its current hit points that leaves the other way at the victim's speed.
class VirusSwallow : public VirusBase, public ITriggerListener {
    TAVRINE_TYPE(VirusSwallow)

public:
    static constexpr float kSwallowWindow = 0.2f; // real seconds

    bool isChecking() const { return mCheckCD > 0; }
    bool isDigesting() const { return mSwallowCD > 0; }

    void Reset(int id, float hp, int size, float speed, Vector2 pos, Vector2 direction, Vector2 hpRange,
               bool isMatrix) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    // Swallows `victim` when the rules allow it now; true when it did.
    bool TrySwallow(VirusBase* victim);

protected:
    void OnSkillTrigger() override;
    void Tick() override;

private:
    void ApplyDigestState();
    void Bud();

    float mCheckCD = 0;
    float mSwallowCD = 0;
    float mSwallowVirusSpeed = 0;
};

} // namespace tavrine
