#pragma once

#include <string_view>

namespace tavrine {

// Keyed rate limiter on the game clock. Records live for the whole run.
class TimeUtil {
public:
    // True when `key` was never accepted or its last accepted check is at least `interval` seconds
    // of game time ago; a true answer records the current time, a false one changes nothing.
    // Looking up a known key allocates nothing, so per-hit callers can reuse a key buffer.
    static bool CheckInterval(std::string_view key, float interval);
};

// The same rule for one owner, kept in the owner (a pooled entity's hurt flash): no key, no lookup
// and no record that outlives it. Reset() forgets the last accepted check.
class IntervalGate {
public:
    bool Check(float interval);
    void Reset() { mAccepted = false; }

private:
    double mLast = 0;
    bool mAccepted = false;
};

} // namespace tavrine
