/*
 * Keeps IsFinish in step with mytimer; signedTimer notices only at its next update.
 */
#include "tools/ITimerBase.h"

namespace tavrine {

void ITimerBase::ReStart() {
    mytimer.ReStart();
    IsFinish = false;
}

void ITimerBase::SetFinish() {
    mytimer.SetFinish();
    IsFinish = true;
}

} // namespace tavrine
