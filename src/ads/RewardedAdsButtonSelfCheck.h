#pragma once

#include "engine/core/Component.h"

namespace tavrine {

class Button;

// Keeps a rewarded-advert button clickable exactly while an advert is ready, checking every 2 s.
class RewardedAdsButtonSelfCheck : public Component {
    TAVRINE_TYPE(RewardedAdsButtonSelfCheck)

public:
    Button* _adButton = nullptr; // found on the same object when not set

protected:
    void Start() override;
    void Update() override;

private:
    void Check();
    float mElapsed = 0;
};

} // namespace tavrine
