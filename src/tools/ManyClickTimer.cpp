#include "tools/ManyClickTimer.h"

#include <algorithm>

namespace tavrine {

void ManyClickTimer::OnUpdate(float deltaTime, bool state) {
    if (state) {
        counter = std::min(Count, counter + 1);
        mytimer.ReStart();
        if (counter >= Count) IsFinish = true;
    } else if (counter > 0) {
        mytimer.OnUpdate(deltaTime);
        if (mytimer.IsFinish) ReStart();
    }
    signedTimer.OnUpdate(IsFinish);
}

void ManyClickTimer::ReStart() {
    ITimerBase::ReStart();
    counter = 0;
}

void ManyClickTimer::SetFinish() {
    // The window keeps running: it must still be able to run out and start over.
    IsFinish = true;
    counter = Count;
}

} // namespace tavrine
