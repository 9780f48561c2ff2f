/*
 * Moves the real and scaled clocks forward together; a negative step adds no time but still counts
 * a frame.
 */
#include "engine/core/Time.h"

namespace tavrine {

void Time::Advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    sUnscaledDelta = realSeconds;
    sDelta = realSeconds * sTimeScale;
    sRealtime += realSeconds;
    sTime += sDelta;
    ++sFrameCount;
}

void Time::Reset() {
    sDelta = sUnscaledDelta = sTime = sRealtime = 0;
    sTimeScale = 1;
    sFrameCount = 0;
    sTargetFrameRate = 60;
}

} // namespace tavrine
