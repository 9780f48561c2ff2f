/*
 * Flips direction whenever myTimer finishes a leg; time past the end is not carried over.
 */
#include "tools/PingPongTimer.h"

namespace tavrine {

void PingPongTimer::OnUpdate(float deltaTime) {
    myTimer.OnUpdate(deltaTime);
    if (myTimer.IsFinish) {
        myTimer.ReStart();
        isMoveToEnd = !isMoveToEnd;
    }
}

} // namespace tavrine
