#pragma once

#include "tools/ITimerBase.h"

namespace tavrine {

// Finishes once the input has been held for mytimer.DurationTime without a break; releasing restarts it.
class LongPressTimer : public ITimerBase {
public:
    LongPressTimer() = default;
    explicit LongPressTimer(float durationTime) { mytimer.DurationTime = durationTime; }

    void OnUpdate(float deltaTime, bool state) override;
};

} // namespace tavrine
