#pragma once

namespace tavrine {

// A value swinging between `start` and `end` like a sine wave, clocked by the game time between
// reads, so it only advances while someone reads it.
struct ReturnValue {
    float start = 1;
    float end = 1;
    float speed = 1; // radians per second
    float totalTime = 0;
    float lastUpdateTime = -1; // game time of the last read; -1 before the first

    float Value();
};

} // namespace tavrine
