#pragma once

#include "engine/core/Component.h"

namespace tavrine {

class Button;

// The free-diamond button: a rewarded advert that pays 100 diamonds, or the "AD_PLAY_FAILED" toast
// when none is ready.
class WatchAd : public Component {
    TAVRINE_TYPE(WatchAd)

public:
    Button* button = nullptr; // found on the same object when not set
    void OnClick();

protected:
    void Start() override;
};

} // namespace tavrine
