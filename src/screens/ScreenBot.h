#pragma once

#include "engine/core/Component.h"

namespace tavrine {

// The demo player between battles (--autoplay): taps through the tutorial overlay, collects the
// battle result and starts the next battle from the main screen, through the same entry points a
// finger uses. The battle itself is played by BattleBot.
class ScreenBot : public Component {
    TAVRINE_TYPE(ScreenBot)

public:
    // Puts one bot on a kept object (once).
    static ScreenBot* Install();

protected:
    void Update() override;

private:
    // Real seconds the current screen has been steady, so every tap lands on a settled screen.
    float mSteady = 0;
    const void* mLastScreen = nullptr;
    float mStartCooldown = 0;
};

} // namespace tavrine
