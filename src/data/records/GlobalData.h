#pragma once

namespace tavrine {

// Run-time values that are never saved.
class GlobalData {
public:
    // True exactly while a finger is down in an unfrozen battle (set every battle frame).
    static inline bool isBattleTouchOn = false;
    // 1 while touching, the constants' noTouchSlowDown otherwise; battle motion and cool-downs scale by it.
    static float slowDownFactor();
};

} // namespace tavrine
