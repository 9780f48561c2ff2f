#pragma once

#include <functional>

namespace tavrine {

// What the ads manager tells the developer overlay: the overlay fills these slots when it comes up
// (the manager cannot reach it, the overlay is built on the manager). Empty slots are skipped.
struct AdsConsole {
    static inline std::function<void()> interstitialShown;   // each interstitial shown
    static inline std::function<void()> bannerShown;         // each banner refresh
    static inline std::function<void(float)> forceCountdown; // seconds left of the forced countdown
    static inline std::function<void()> forceReset;          // the forced countdown stopped

    static void Call(const std::function<void()>& slot) {
        if (slot) slot();
    }
};

} // namespace tavrine
