/*
 * Steps a value through equal time segments, gliding in a straight line from one random target to
 * the next. Start sets up the segments and Update moves along them.
 */
#include "entities/viruses/ScalarShake.h"

#include "engine/core/GameRandom.h"

#include <algorithm>

namespace tavrine {

void ScalarShake::Start(float duration, float strength, int vibrato) {
    mDuration = std::max(duration, 0.0f);
    mStrength = strength;
    mVibrato = std::max(vibrato, 1);
    mElapsed = 0;
    mStep = 0;
    mSegment = mDuration / static_cast<float>(mVibrato);
    mActive = mDuration > 0 && strength != 0;
    // Starting from the present value lets a shake that interrupts another carry on without a
    // jump.
    mFrom = mValue;
    mTo = mActive ? NextTarget() : 1;
    if (!mActive) mValue = 1;
}

void ScalarShake::Stop() {
    mActive = false;
    mValue = 1;
}

float ScalarShake::NextTarget() {
    // The last swing returns to rest; the others alternate sides, each a little shallower (fade out),
    // with a random depth so no two shakes look alike.
    if (mStep >= mVibrato - 1) return 1;
    float fade = 1 - static_cast<float>(mStep) / static_cast<float>(mVibrato);
    float side = (mStep % 2 == 0) ? 1.0f : -1.0f;
    // With strength 0.2 and vibrato 4 the targets fall in 1.1 to 1.2, 0.85 to 0.925, 1.05 to 1.1,
    // then 1.
    return 1 + side * mStrength * fade * GameRandom::Range(0.5f, 1.0f);
}

float ScalarShake::Update(float dt) {
    if (!mActive) return mValue;
    mElapsed += dt;
    // A loop, because one long dt can pass several segments.
    while (mActive && mElapsed >= mSegment * static_cast<float>(mStep + 1)) {
        ++mStep;
        mFrom = mTo;
        if (mStep >= mVibrato) {
            mActive = false;
            mValue = 1;
            return mValue;
        }
        mTo = NextTarget();
    }
    float t = mSegment > 0 ? (mElapsed - mSegment * static_cast<float>(mStep)) / mSegment : 1;
    mValue = mFrom + (mTo - mFrom) * std::clamp(t, 0.0f, 1.0f);
    return mValue;
}

} // namespace tavrine
