#pragma once

#include <string>

namespace tavrine {

// What the splash view shows while the game loads: written by the loading state, read every frame.
struct SplashProgress {
    static inline float progress = 0;  // 0..1
    static inline std::string message; // localised loading message
};

} // namespace tavrine
