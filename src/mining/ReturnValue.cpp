/*
 * Turns the game time between reads into a sine swing around the midpoint of two bounds.
 */
#include "mining/ReturnValue.h"

#include "engine/core/Time.h"

#include <cmath>

namespace tavrine {

float ReturnValue::Value() {
    const float now = Time::time();
    if (lastUpdateTime >= 0) totalTime += now - lastUpdateTime;
    lastUpdateTime = now;
    const float m = (start + end) * 0.5f;
    // From start 1 to end 3, m is 2 and the swing reaches 1 either way.
    return m + (end - m) * std::sin(totalTime * speed);
}

} // namespace tavrine
