#pragma once

#include "tools/ITimerBase.h"

namespace tavrine {

// Finishes on Count click frames in a row, each within DurationTime of the one before; a window
// that runs out (also after finishing) starts everything over.
class ManyClickTimer : public ITimerBase {
public:
    ManyClickTimer() = default;
    ManyClickTimer(int count, float durationTime) : Count(count) { mytimer.DurationTime = durationTime; }

    // A frame with `state` set is one click.
    void OnUpdate(float deltaTime, bool state) override;
    void ReStart() override;
    void SetFinish() override;

    float DurationTime() const { return mytimer.DurationTime; }
    void SetDurationTime(float seconds) { mytimer.DurationTime = seconds; }

    int counter = 0; // clicks so far, at most Count
    int Count = 2;   // clicks needed
};

} // namespace tavrine
