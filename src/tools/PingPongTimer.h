#pragma once

#include "tools/MyTimer.h"

namespace tavrine {

// Runs 0 -> DurationTime -> 0 -> ... for back-and-forth motion.
class PingPongTimer {
public:
    PingPongTimer() = default;
    explicit PingPongTimer(float durationTime) : myTimer(durationTime) {}

    // At each end the leg restarts and the direction flips.
    void OnUpdate(float deltaTime);

    // Position on the way: elapsed time while moving to the end, DurationTime - elapsed on the way back.
    float timer() const { return isMoveToEnd ? myTimer.timer : myTimer.DurationTime - myTimer.timer; }
    float DurationTime() const { return myTimer.DurationTime; }

    MyTimer myTimer;
    bool isMoveToEnd = true;
};

} // namespace tavrine
