#include "tools/MyTimer.h"

#include <algorithm>

namespace tavrine {

void MyTimer::OnUpdate(float deltaTime) {
    if (IsFinish) return;
    timer = std::max(0.0f, timer + deltaTime);
    if (timer >= DurationTime) {
        timer = DurationTime;
        IsFinish = true;
    }
}

void MyTimer::ReStart() {
    timer = 0;
    IsFinish = false;
}

float MyTimer::GetRatioComplete() const {
    // A zero duration is done at once; dividing would give NaN.
    if (DurationTime <= 0) return 1;
    return timer / DurationTime;
}

} // namespace tavrine
