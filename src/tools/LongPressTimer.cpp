/*
 * Feeds held time to mytimer, resets it on a released frame, then lets signedTimer derive the
 * edges.
 */
#include "tools/LongPressTimer.h"

namespace tavrine {

void LongPressTimer::OnUpdate(float deltaTime, bool state) {
    if (state)
        mytimer.OnUpdate(deltaTime);
    else
        mytimer.ReStart();
    IsFinish = mytimer.IsFinish;
    signedTimer.OnUpdate(IsFinish);
}

} // namespace tavrine
