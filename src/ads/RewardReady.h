#pragma once

#include "ads/RewardType.h"
#include "engine/core/Component.h"

namespace tavrine {

class Button;

// A rewarded-advert button that starts disabled and, every 90 frames, is made clickable exactly while
// an advert is ready.
class RewardReady : public Component {
    TAVRINE_TYPE(RewardReady)

public:
    RewardType type = RewardType::Null;
    int count = 0;
    Button* button = nullptr; // found on the same object when not set

protected:
    void Start() override;
    void Update() override;

private:
    int mFrames = 0;
};

} // namespace tavrine
