#pragma once

namespace tavrine {

// A fading shake of one value around 1 (the hurt wobble of a virus's size): `vibrato` swings over
// `duration`, each to a random depth of up to `strength`, shrinking towards the end and settling at
// exactly 1. Plain data, advanced by its owner, so a shake costs nothing to start.
class ScalarShake {
public:
    void Start(float duration, float strength, int vibrato);
    void Stop();
    // Advances by dt seconds; returns the current value.
    float Update(float dt);
    bool active() const { return mActive; }
    float value() const { return mValue; }

private:
    float NextTarget();

    float mDuration = 0, mStrength = 0, mElapsed = 0, mSegment = 0;
    float mFrom = 1, mTo = 1, mValue = 1;
    int mVibrato = 0, mStep = 0;
    bool mActive = false;
};

} // namespace tavrine
